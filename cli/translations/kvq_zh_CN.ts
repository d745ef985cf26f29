<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>kvq</name>
    <message>
        <source>Show this help.</source>
        <translation>显示本帮助。</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;.</source>
        <translation>多余的参数“%1”。</translation>
    </message>
    <message>
        <source>--%1 is given more than once; it takes one value.</source>
        <translation>--%1 给出了不止一次;它只取一个值。</translation>
    </message>
    <message>
        <source>Usage: kvq %1 [options]
</source>
        <translation>用法: kvq %1 [选项]
</translation>
    </message>
    <message>
        <source>kvq: unknown command &apos;%1&apos;. See &apos;kvq --help&apos;.</source>
        <translation>kvq: 未知的命令“%1”。参见“kvq --help”。</translation>
    </message>
    <message>
        <source>--%1 must be one of %2, not &apos;%3&apos;.</source>
        <translation>--%1 必须是 %2 之一,不能是“%3”。</translation>
    </message>
    <message>
        <source>Usage: kvq COMMAND [OPTIONS]

Runs the attendance programs&apos; work without a window.

Commands:
  compose   write the terminal&apos;s command file into the exchange folder KVQ of a disk
  import    import what the terminals left on a disk into the attendance database
  report    show or export the imported clock records per employee and day
  watch     import every disk with terminal folders as it is mounted, until stopped
  sheet     show the attendance sheet: each day&apos;s status and each month&apos;s totals
  rules     export, check or import the attendance rules (shifts, rest days, holidays, leave)
  day       explain one employee&apos;s day of the attendance sheet
  punch     enter, list or withdraw punches entered by hand (corrections)
  leave     enter, list or withdraw leave
  department  list, add, change or remove the departments kept here
  employee  list or change the employees, show their changes, read an employee file (花名册)

Run &apos;kvq COMMAND --help&apos; for the options of a command, &apos;kvq --version&apos; for the version.
Exit status: 0 done, 1 the work ended with a message, 2 usage error.

Files: run from any folder but the one it was installed into, kvq keeps everything beside
itself: the settings file VOVavov.dat, the language file qetolvane.dat and its data folder
(the default database Clockbook.mdb, the template store Template). Installed, it reads the
two files from ~/.config/kvq/, else /etc/xdg/kvq/, and its data folder is ~/.local/share/kvq/.
DataFolder in section SYSCONTROL of VOVavov.dat names a shared data folder instead. See kvq(1).</source>
        <translation>用法: kvq 命令 [选项]

不开窗口完成考勤程序的工作。

命令:
  compose   把考勤机的命令文件写入U盘的交换文件夹KVQ
  import    把考勤机留在U盘上的数据导入考勤数据库
  report    按员工和日期显示或导出已导入的打卡记录
  watch     每插入一个含考勤机文件夹的U盘就导入它,直到被停止
  sheet     显示考勤表:每天的状态和每月的合计
  rules     导出、检查或导入考勤规则(班次、休息日、节假日、假别)
  day       解释考勤表中一名员工的一天
  punch     录入、列出或撤销手工补录的打卡(更正)
  leave     录入、列出或撤销请假
  department  列出、添加、修改或删除这里保存的部门
  employee  列出或修改员工、显示其修改记录、读入花名册

“kvq 命令 --help”列出一个命令的选项,“kvq --version”显示版本。
退出状态: 0 完成,1 工作以一条消息结束,2 用法错误。

文件: 从安装位置以外的任何文件夹运行时,kvq 的一切都在它旁边:设置文件 VOVavov.dat、
语言文件 qetolvane.dat 和它的数据文件夹(默认数据库 Clockbook.mdb、模板库 Template)。
安装后,它从 ~/.config/kvq/(否则 /etc/xdg/kvq/)读取这两个文件,数据文件夹是 ~/.local/share/kvq/。
VOVavov.dat 中 SYSCONTROL 节的 DataFolder 可指定一个共享的数据文件夹。参见 kvq(1)。</translation>
    </message>
    <message>
        <source>Writes the command file COMMAND.kvq for the attendance terminal and moves it into the
exchange folder KVQ of the folder --drive names. Each option ticks the matching box of
the composer&apos;s dialog.

Passwords: whatever is on the command line can be read by every user of this computer
in the process list. --login-from and --admin-password-from keep the passwords off it:
&apos;env&apos; reads KVQ_LOGIN_PASSWORD or KVQ_ADMIN_PASSWORD (the environment is readable by its
owner only), &apos;stdin&apos; reads one line of standard input (the login password first when both
do; typed at a terminal, it is not echoed). Printed command lines show passwords masked.</source>
        <translation>为考勤机写命令文件 COMMAND.kvq,并移入 --drive 所指文件夹的交换文件夹 KVQ。
每个选项相当于命令下载工具对话框中对应的勾选项。

密码: 命令行上的内容,本机每个用户都能在进程列表中看到。--login-from 和
--admin-password-from 让密码不出现在命令行上: &apos;env&apos; 读取环境变量 KVQ_LOGIN_PASSWORD
或 KVQ_ADMIN_PASSWORD(环境只有其所有者可读),&apos;stdin&apos; 从标准输入读一行(两者都用时
先读登录密码;在终端上输入时不回显)。显示的命令行中密码以星号代替。</translation>
    </message>
    <message>
        <source>Required. An existing folder, usually the USB disk&apos;s mount point (/media/usb or /media/usb/ alike); the files go into its folder KVQ, which is created when missing. Nothing else is created.</source>
        <translation>必需。一个已有的文件夹,通常是U盘的挂载点(/media/usb 与 /media/usb/ 相同);文件写入其中的文件夹 KVQ,缺少时创建。不创建其他任何东西。</translation>
    </message>
    <message>
        <source>The terminal&apos;s login password, up to 6 digits (default: the setting DefaultLoginPassword, &quot;003817&quot;).</source>
        <translation>考勤机的登录密码,最多6位数字(默认: 设置 DefaultLoginPassword,&quot;003817&quot;)。</translation>
    </message>
    <message>
        <source>Read the login password from the environment variable KVQ_LOGIN_PASSWORD (env) or from standard input (stdin).</source>
        <translation>从环境变量 KVQ_LOGIN_PASSWORD(env)或标准输入(stdin)读取登录密码。</translation>
    </message>
    <message>
        <source>Set the organisation name shown by the terminal: one line of text.</source>
        <translation>设置考勤机显示的单位名称: 一行文字。</translation>
    </message>
    <message>
        <source>Set the administrator password, 00001 to 09999.</source>
        <translation>设置管理员密码,00001 至 09999。</translation>
    </message>
    <message>
        <source>Set the administrator password, read from the environment variable KVQ_ADMIN_PASSWORD (env) or from standard input (stdin).</source>
        <translation>设置管理员密码,从环境变量 KVQ_ADMIN_PASSWORD(env)或标准输入(stdin)读取。</translation>
    </message>
    <message>
        <source>Set the fingerprint matching accuracy: normal, good or precise.</source>
        <translation>设置指纹比对精度: normal(一般)、good(较好)或 precise(精确)。</translation>
    </message>
    <message>
        <source>Correct the terminal clock every 24 hours by -60 to 60 seconds.</source>
        <translation>每24小时校正考勤机时钟 -60 至 60 秒。</translation>
    </message>
    <message>
        <source>Minutes without clocking before the terminal sleeps, 1 to 240.</source>
        <translation>无人打卡多少分钟后考勤机休眠,1 至 240。</translation>
    </message>
    <message>
        <source>Delay after the electric lock opens, 1 to 15.</source>
        <translation>电锁打开后的延时,1 至 15。</translation>
    </message>
    <message>
        <source>Open the door directly after verification: yes or no.</source>
        <translation>验证后直接开门: yes 或 no。</translation>
    </message>
    <message>
        <source>Set the notice message; it may span lines.</source>
        <translation>设置通知信息;可以有多行。</translation>
    </message>
    <message>
        <source>Download attendance records: new or all.</source>
        <translation>下载考勤记录: new(新记录)或 all(全部)。</translation>
    </message>
    <message>
        <source>Delete these employees on the terminal (comma-separated numbers; may be repeated).</source>
        <translation>在考勤机上删除这些员工(逗号分隔的工号;可重复给出)。</translation>
    </message>
    <message>
        <source>Download the employee data from the terminal.</source>
        <translation>从考勤机下载员工资料。</translation>
    </message>
    <message>
        <source>Download the fingerprint templates of these employees from the terminal (comma-separated numbers; may be repeated).</source>
        <translation>从考勤机下载这些员工的指纹模板(逗号分隔的工号;可重复给出)。</translation>
    </message>
    <message>
        <source>Add these employees of the database to the terminal: comma-separated numbers, or all (may be repeated).</source>
        <translation>把数据库中的这些员工添加到考勤机: 逗号分隔的工号,或 all(可重复给出)。</translation>
    </message>
    <message>
        <source>Send every stored fingerprint template of these employees to the terminal: comma-separated numbers, or all (may be repeated).</source>
        <translation>把这些员工存储的全部指纹模板发送到考勤机: 逗号分隔的工号,或 all(可重复给出)。</translation>
    </message>
    <message>
        <source>The attendance database&apos;s connection string for the three options above (default: the one of the settings file VOVavov.dat). Templates come from the template store Template in the data folder.</source>
        <translation>上面三个选项所用考勤数据库的连接字符串(默认: 设置文件 VOVavov.dat 中的)。指纹模板取自数据文件夹中的模板库 Template。</translation>
    </message>
    <message>
        <source>Replace entries that already exist in the exchange folder.</source>
        <translation>替换交换文件夹中已有的文件。</translation>
    </message>
    <message>
        <source>Exit status:
  0  every file is in the exchange folder, with everything asked for
  1  the action ended with a message: nothing, or not everything asked for, reached the disk
     (a template that cannot be read, an employee that cannot be sent, a file already in the
     exchange folder without --yes, a refused setting, a disk that cannot be written)
  2  usage error: an option or its value is wrong, or --drive names no existing folder</source>
        <translation>退出状态:
  0  所有文件都已在交换文件夹中,所要求的一样不少
  1  操作以一条消息结束: 没有写到磁盘上,或所要求的没有全部写到
     (指纹模板无法读取、员工无法发送、交换文件夹中已有文件而未给 --yes、
     设置被拒绝、磁盘无法写入)
  2  用法错误: 选项或其值有误,或 --drive 所指的文件夹不存在</translation>
    </message>
    <message>
        <source>--%1 must be a whole number from %2 to %3, not &apos;%4&apos;.</source>
        <translation>--%1 必须是 %2 至 %3 的整数,不能是“%4”。</translation>
    </message>
    <message>
        <source>%1 takes at most %2 digits.</source>
        <translation>%1 最多 %2 位数字。</translation>
    </message>
    <message>
        <source>--%1 and --%2 both give the password; give it once.</source>
        <translation>--%1 和 --%2 都给出了密码;只给一次。</translation>
    </message>
    <message>
        <source>--%1 env: the environment variable %2 is not set.</source>
        <translation>--%1 env: 环境变量 %2 未设置。</translation>
    </message>
    <message>
        <source>--%1 stdin: standard input ended before the password.</source>
        <translation>--%1 stdin: 标准输入在密码之前就结束了。</translation>
    </message>
    <message>
        <source>--%1 stdin: no line break within the first %2 bytes of standard input; a password is one short line.</source>
        <translation>--%1 stdin: 标准输入的前 %2 个字节中没有换行;密码是短短的一行。</translation>
    </message>
    <message>
        <source>--%1 needs at least one employee number.</source>
        <translation>--%1 至少需要一个工号。</translation>
    </message>
    <message>
        <source>--%1: &apos;%2&apos; is not an employee number.</source>
        <translation>--%1: “%2”不是工号。</translation>
    </message>
    <message>
        <source>kvq compose: employee %1 has no fingerprint template in %2.</source>
        <translation>kvq compose: 员工 %1 在 %2 中没有指纹模板。</translation>
    </message>
    <message>
        <source>kvq compose: no employee has a fingerprint template in %1.</source>
        <translation>kvq compose: %1 中没有任何员工的指纹模板。</translation>
    </message>
    <message>
        <source>employee %1 is not in the database; nothing was written.</source>
        <translation>员工 %1 不在数据库中;什么也没有写。</translation>
    </message>
    <message>
        <source>--drive DIR is required.</source>
        <translation>必须给出 --drive 文件夹。</translation>
    </message>
    <message>
        <source>--unit-name needs a text.</source>
        <translation>--unit-name 需要一段文字。</translation>
    </message>
    <message>
        <source>--unit-name must be one line: a line break would be a command of its own.</source>
        <translation>--unit-name 必须是一行: 换行会成为一条单独的命令。</translation>
    </message>
    <message>
        <source>The password on standard input</source>
        <translation>标准输入上的密码</translation>
    </message>
    <message>
        <source>Login password: </source>
        <translation>登录密码: </translation>
    </message>
    <message>
        <source>Administrator password: </source>
        <translation>管理员密码: </translation>
    </message>
    <message>
        <source>cannot read the employees: %1</source>
        <translation>无法读取员工: %1</translation>
    </message>
    <message>
        <source>Wrote %1/COMMAND.kvq:</source>
        <translation>已写入 %1/COMMAND.kvq:</translation>
    </message>
    <message>
        <source>cannot create a staging folder: %1</source>
        <translation>无法创建暂存文件夹: %1</translation>
    </message>
    <message>
        <source>kvq compose: %1 already holds %2; nothing was replaced. Run again with --yes to replace them.</source>
        <translation>kvq compose: %1 中已有 %2;没有替换任何文件。加上 --yes 再运行即可替换。</translation>
    </message>
    <message>
        <source>Imports what the terminals left on a disk, as the importer&apos;s &quot;处理&quot; button does. For each
terminal folder DIR/KVQ000 to DIR/KVQ098 (found regardless of the case of the names), in order:
  1. KQDATA.kvq, all attendance records, into the table Checkinout;
  2. KQNEDATA.kvq, new attendance records, likewise. A record file whose records are all
     stored is renamed to a backup (KQDATA.kvq.bak, or .1.bak and on: none is replaced);
  3. YGDATA.KVQ, employees, into the table Userinfo: new ones added, known ones get their
     password replaced; the file stays;
  4. GETTEPT0.kvq and GETTEPT1.kvq, fingerprint templates, into the template store Template
     in the data folder; the files stay.
Each event line is printed as the time, a tab and the text; control characters from the
disk are shown escaped. The last line sums the run up. Every run appends its lines, with the
date, the disk and the database, to the month&apos;s log import-YYYY-MM.log in the data folder.
While standard error is a terminal it shows the file being read, how far, and how many
records (or employees, templates) a second.</source>
        <translation>导入考勤机留在磁盘上的数据,和数据存储工具的“处理”按钮一样。对每个考勤机文件夹
DIR/KVQ000 至 DIR/KVQ098(名字不分大小写),依次:
  1. KQDATA.kvq,全部考勤记录,存入表 Checkinout;
  2. KQNEDATA.kvq,新考勤记录,同上。记录全部存入的记录文件改名为备份
     (KQDATA.kvq.bak,或 .1.bak 等: 不替换任何文件);
  3. YGDATA.KVQ,员工,存入表 Userinfo: 新员工添加,已有员工替换密码;文件保留;
  4. GETTEPT0.kvq 和 GETTEPT1.kvq,指纹模板,存入数据文件夹中的模板库 Template;
     文件保留。
每行事件显示为时间、制表符和文字;磁盘上来的控制字符以转义形式显示。最后一行
汇总本次运行。每次运行把各行连同日期、磁盘和数据库追加到数据文件夹中当月的日志
import-YYYY-MM.log。标准错误是终端时,显示正在读的文件、进度和每秒的记录(或员工、
模板)数。</translation>
    </message>
    <message>
        <source>Exit status:
  0  everything on the disk arrived (or was there already);
  1  something was not imported or a failure was reported (a line says what), or another
     import is using the template store or the database;
  2  usage error, a DIR that is not an existing folder, a database that cannot be opened,
     or a data folder that is missing, not safe to keep files in, or whose lock cannot be taken.</source>
        <translation>退出状态:
  0  磁盘上的一切都已存入(或原本就在);
  1  有内容未导入或报告了失败(有一行说明),或另一次导入正在使用模板库或数据库;
  2  用法错误、DIR 不是已有的文件夹、数据库无法打开,
     或数据文件夹缺失、不宜存放文件、或无法取得其锁。</translation>
    </message>
    <message>
        <source>The disk: an existing folder, with or without a trailing &quot;/&quot;; DIR/KVQ000 and on are scanned.</source>
        <translation>磁盘: 一个已有的文件夹,末尾有无“/”均可;扫描 DIR/KVQ000 及以后的文件夹。</translation>
    </message>
    <message>
        <source>A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat (default: that file, else the database Clockbook.mdb in the data folder, created when missing). A database it names must exist.</source>
        <translation>DBConnection 语法的连接字符串,代替设置文件 VOVavov.dat(默认: 该文件,否则为数据文件夹中的数据库 Clockbook.mdb,缺少时创建)。它所指的数据库必须存在。</translation>
    </message>
    <message>
        <source>Replace files that already exist in the template store without asking.</source>
        <translation>不询问,直接替换模板库中已有的文件。</translation>
    </message>
    <message>
        <source>Read everything and print what the run would store, in the same lines (records new and already stored, refusals and why, employees, templates created or replaced); change nothing: no row, no rename, nothing in the template store. A missing default database is not created.</source>
        <translation>读取一切并显示这次运行将存入什么,各行与实际运行相同(新记录和已有记录、拒绝及原因、员工、创建或替换的模板);什么也不改变: 不写任何行、不改名、模板库不变。缺少的默认数据库不会被创建。</translation>
    </message>
    <message>
        <source>Print only the lines that report a failure, and no progress.</source>
        <translation>只显示报告失败的行,不显示进度。</translation>
    </message>
    <message>
        <source>kvq import: --drive DIR is required.</source>
        <translation>kvq import: 必须给出 --drive 文件夹。</translation>
    </message>
    <message>
        <source>Waits for disks to be mounted and imports each one that holds terminal folders (KVQ000 to
KVQ098), as kvq import does, once per insertion: a disk that stays mounted is not imported
again; unmounted and mounted again, it is. The disks are those of the importer&apos;s drive list:
removable or USB disks wherever they are mounted, and anything mounted below the media folders.
Disks already mounted when the watch starts are imported at once. Each run is printed as
kvq import prints it, under a line naming the disk and the database, and appended to the
month&apos;s log import-YYYY-MM.log in the data folder. A disk is known by its mount, its device
and its file system (UUID, label, the disk&apos;s sequence number, the mount&apos;s own id where the
kernel gives them), so a disk pulled and plugged in again, or another one put in its place,
is a new insertion even while a run goes on; a disk taken out is said in a line.
SIGTERM or SIGINT (Ctrl+C) ends the watch within seconds: a run in hand stops between two
slices of the record file it is on, rolls that file&apos;s transaction back and keeps its name,
and what was not imported waits on the disk for the next insertion. A run that cannot stop
within 5 seconds (a database server that does not answer) is ended with the process.</source>
        <translation>等待磁盘挂载,每插入一次就导入其中含考勤机文件夹(KVQ000 至 KVQ098)的磁盘,和
kvq import 一样: 一直挂载的磁盘不再重复导入;卸载后再挂载则再导入。磁盘即数据存储
工具的驱动器列表中的那些: 可移动磁盘或USB磁盘(无论挂载在哪里),以及挂载在媒体
文件夹之下的一切。监视开始时已挂载的磁盘立即导入。每次运行的显示与 kvq import 相同,
前面有一行说明磁盘和数据库,并追加到数据文件夹中当月的日志 import-YYYY-MM.log。
磁盘以其挂载、设备和文件系统识别(UUID、卷标、磁盘序号、内核给出的挂载编号),因此
拔出再插入的磁盘、或换上的另一块磁盘,即使在运行中也算新的插入;取出磁盘时有一行说明。
SIGTERM 或 SIGINT(Ctrl+C)在几秒内结束监视: 正在进行的运行在所读记录文件的两段之间
停下,回滚该文件的事务并保留其文件名,未导入的内容留在磁盘上等下次插入。5秒内停不下来
的运行(数据库服务器无响应)随进程一起结束。</translation>
    </message>
    <message>
        <source>Exit status:
  0  ended by SIGTERM or SIGINT between runs (what each run did is in its lines and the log);
  1  ended by SIGTERM or SIGINT during a run, which was stopped (its lines say what stays on
     the disk), or ended after 5 seconds without it; or the mount table cannot be read, or
     the signals cannot be taken (the watch could not end cleanly): it does not start;
  2  usage error.</source>
        <translation>退出状态:
  0  在两次运行之间被 SIGTERM 或 SIGINT 结束(每次运行做了什么见其各行和日志);
  1  在运行中被 SIGTERM 或 SIGINT 结束,运行已停下(其各行说明磁盘上留下了什么),
     或5秒内未停下而被结束;或无法读取挂载表,或无法接管信号(监视无法正常结束):
     不启动;
  2  用法错误。</translation>
    </message>
    <message>
        <source>A folder below which mounted disks are imported, in place of /media and /run/media/USER; may be given again (one folder each time; a comma is part of the name). A relative path is taken from the current folder, and a line says so.</source>
        <translation>挂载在其下的磁盘将被导入的文件夹,代替 /media 和 /run/media/USER;可再次给出(每次一个文件夹;逗号是名字的一部分)。相对路径从当前文件夹算起,并有一行说明。</translation>
    </message>
    <message>
        <source>A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat.</source>
        <translation>DBConnection 语法的连接字符串,代替设置文件 VOVavov.dat。</translation>
    </message>
    <message>
        <source>kvq watch: --media-folder %1 is taken as %2.</source>
        <translation>kvq watch: --media-folder %1 按 %2 处理。</translation>
    </message>
    <message>
        <source>kvq watch: waiting for disks (mounted below %1, or removable and USB disks anywhere).</source>
        <translation>kvq watch: 等待磁盘(挂载在 %1 之下的,或任何位置的可移动磁盘和USB磁盘)。</translation>
    </message>
    <message>
        <source>kvq watch: the run did not stop within %1 seconds (the database or the disk does not answer): ended. The record file in hand keeps its name; the database drops what its transaction held.
</source>
        <translation>kvq watch: 运行未在 %1 秒内停下(数据库或磁盘无响应): 已结束。正在处理的记录文件保留其文件名;数据库丢弃其事务中的内容。
</translation>
    </message>
    <message>
        <source>kvq watch: the mount table %1 cannot be read: %2</source>
        <translation>kvq watch: 无法读取挂载表 %1: %2</translation>
    </message>
    <message>
        <source>kvq watch: stopped during a run; what it did not import waits on the disk.</source>
        <translation>kvq watch: 在运行中停止;未导入的内容留在磁盘上。</translation>
    </message>
    <message>
        <source>kvq watch: stopped.</source>
        <translation>kvq watch: 已停止。</translation>
    </message>
    <message>
        <source>kvq import: the database cannot be opened: %1</source>
        <translation>kvq import: 无法打开数据库: %1</translation>
    </message>
    <message>
        <source>kvq watch: cannot take SIGTERM and SIGINT: %1</source>
        <translation>kvq watch: 无法接管 SIGTERM 和 SIGINT: %1</translation>
    </message>
</context>
</TS>
