<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>kvq</name>
    <message>
        <source>Show this help.</source>
        <translation>显示本帮助。</translation>
    </message>
    <message>
        <source>unexpected argument '%1'.</source>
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
        <source>kvq: unknown command '%1'. See 'kvq --help'.</source>
        <translation>kvq: 未知的命令“%1”。参见“kvq --help”。</translation>
    </message>
    <message>
        <source>--%1 must be one of %2, not '%3'.</source>
        <translation>--%1 必须是 %2 之一,不能是“%3”。</translation>
    </message>
    <message>
        <source>Writes the command file COMMAND.kvq for the attendance terminal and moves it into the
exchange folder KVQ of the folder --drive names. Each option ticks the matching box of
the composer's dialog.

Passwords: whatever is on the command line can be read by every user of this computer
in the process list. --login-from and --admin-password-from keep the passwords off it:
'env' reads KVQ_LOGIN_PASSWORD or KVQ_ADMIN_PASSWORD (the environment is readable by its
owner only), 'stdin' reads one line of standard input (the login password first when both
do; typed at a terminal, it is not echoed). Printed command lines show passwords masked.</source>
        <translation>为考勤机写命令文件 COMMAND.kvq,并移入 --drive 所指文件夹的交换文件夹 KVQ。
每个选项相当于命令下载工具对话框中对应的勾选项。

密码: 命令行上的内容,本机每个用户都能在进程列表中看到。--login-from 和
--admin-password-from 让密码不出现在命令行上: 'env' 读取环境变量 KVQ_LOGIN_PASSWORD
或 KVQ_ADMIN_PASSWORD(环境只有其所有者可读),'stdin' 从标准输入读一行(两者都用时
先读登录密码;在终端上输入时不回显)。显示的命令行中密码以星号代替。</translation>
    </message>
    <message>
        <source>Required. An existing folder, usually the USB disk's mount point (/media/usb or /media/usb/ alike); the files go into its folder KVQ, which is created when missing. Nothing else is created.</source>
        <translation>必需。一个已有的文件夹,通常是U盘的挂载点(/media/usb 与 /media/usb/ 相同);文件写入其中的文件夹 KVQ,缺少时创建。不创建其他任何东西。</translation>
    </message>
    <message>
        <source>The terminal's login password, up to 6 digits (default: the setting DefaultLoginPassword, "003817").</source>
        <translation>考勤机的登录密码,最多6位数字(默认: 设置 DefaultLoginPassword,"003817")。</translation>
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
        <source>The attendance database's connection string for the three options above (default: the one of the settings file VOVavov.dat). Templates come from the template store Template in the data folder.</source>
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
        <source>--%1 must be a whole number from %2 to %3, not '%4'.</source>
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
        <source>--%1: '%2' is not an employee number.</source>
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
        <source>Imports what the terminals left on a disk, as the importer's "处理" button does. For each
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
date, the disk and the database, to the month's log import-YYYY-MM.log in the data folder.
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
        <source>The disk: an existing folder, with or without a trailing "/"; DIR/KVQ000 and on are scanned.</source>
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
again; unmounted and mounted again, it is. The disks are those of the importer's drive list:
removable or USB disks wherever they are mounted, and anything mounted below the media folders.
Disks already mounted when the watch starts are imported at once. Each run is printed as
kvq import prints it, under a line naming the disk and the database, and appended to the
month's log import-YYYY-MM.log in the data folder. A disk is known by its mount, its device
and its file system (UUID, label, the disk's sequence number, the mount's own id where the
kernel gives them), so a disk pulled and plugged in again, or another one put in its place,
is a new insertion even while a run goes on; a disk taken out is said in a line.
SIGTERM or SIGINT (Ctrl+C) ends the watch within seconds: a run in hand stops between two
slices of the record file it is on, rolls that file's transaction back and keeps its name,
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
    <message>
        <source>--%1 is given an empty %2.</source>
        <translation>--%1 给出了空的 %2。</translation>
    </message>
    <message>
        <source>%1 must be a date as yyyy-MM-dd, not '%2'.</source>
        <translation>%1 必须是 yyyy-MM-dd 格式的日期,不能是“%2”。</translation>
    </message>
    <message>
        <source>--%1 DATE is required.</source>
        <translation>必须给出 --%1 日期。</translation>
    </message>
    <message>
        <source>--reason has %1 characters; a reason may have at most %2.</source>
        <translation>--reason 有 %1 个字符;原因最多 %2 个字符。</translation>
    </message>
    <message>
        <source>--employee needs at least one employee number.</source>
        <translation>--employee 至少需要一个工号。</translation>
    </message>
    <message>
        <source>--employee: '%1' is not an employee number.</source>
        <translation>--employee: “%1”不是工号。</translation>
    </message>
    <message>
        <source>'%1' is not an employee number.</source>
        <translation>“%1”不是工号。</translation>
    </message>
    <message>
        <source>--department must be a whole number, not '%1'.</source>
        <translation>--department 必须是整数,不能是“%1”。</translation>
    </message>
    <message>
        <source>--output needs a file name.</source>
        <translation>--output 需要一个文件名。</translation>
    </message>
    <message>
        <source>--output %1 is %2, a file the attendance programs keep; choose another file.</source>
        <translation>--output %1 就是 %2,是考勤程序自己保存的文件;请另选一个文件。</translation>
    </message>
    <message>
        <source>kvq %1: the database cannot be opened: %2</source>
        <translation>kvq %1: 无法打开数据库: %2</translation>
    </message>
    <message>
        <source>kvq %1: the sheet's tables cannot be used: %2</source>
        <translation>kvq %1: 无法使用考勤表的数据表: %2</translation>
    </message>
    <message>
        <source>withdraw takes the number that list shows, not '%1'.</source>
        <translation>withdraw 需要 list 显示的编号,不能是“%1”。</translation>
    </message>
    <message>
        <source>kvq %1: the database failed, nothing is withdrawn: %2</source>
        <translation>kvq %1: 数据库出错,没有撤销任何条目: %2</translation>
    </message>
    <message>
        <source>there is no entry %1.</source>
        <translation>没有条目 %1。</translation>
    </message>
    <message>
        <source>entry %1 was withdrawn already by %2 at %3.</source>
        <translation>条目 %1 已于 %3 由 %2 撤销。</translation>
    </message>
    <message>
        <source>Entry %1 is withdrawn by %2; it stays in the list as withdrawn.</source>
        <translation>条目 %1 已由 %2 撤销;它仍留在列表中,标为已撤销。</translation>
    </message>
    <message>
        <source>kvq day EMPLOYEE DATE explains one day of the attendance sheet: the shift instance and its window,
every punch and what became of it, in, out, the minutes, the status and the rule that decided it.</source>
        <translation>kvq day 工号 日期 说明考勤表中的一天: 当天的班次及其打卡时间窗,
每次打卡及其用途,上班、下班、各项分钟数、状态以及决定该状态的规则。</translation>
    </message>
    <message>
        <source>Exit status: 0 done, 1 the database failed or no rules are stored, 2 usage error.</source>
        <translation>退出状态: 0 完成,1 数据库出错或尚未存储规则,2 用法错误。</translation>
    </message>
    <message>
        <source>text (default) or json, the sheet's daily row.</source>
        <translation>text(默认)或 json,即考勤表的每日一行。</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Employee %1, department %2, %3</source>
        <translation>员工 %1,部门 %2,%3</translation>
    </message>
    <message>
        <source>no shift</source>
        <translation>无班次</translation>
    </message>
    <message>
        <source>shift %1</source>
        <translation>班次 %1</translation>
    </message>
    <message>
        <source>instance %1 to %2, window %3 to %4</source>
        <translation>本班 %1 至 %2,打卡时间窗 %3 至 %4</translation>
    </message>
    <message>
        <source>no punches</source>
        <translation>没有打卡</translation>
    </message>
    <message>
        <source>punches:</source>
        <translation>打卡:</translation>
    </message>
    <message>
        <source>  %1  %2  %3  correction %4 by %5 at %6: %7</source>
        <translation>  %1  %2  %3  补卡 %4,由 %5 于 %6 录入: %7</translation>
    </message>
    <message>
        <source>in %1, out %2</source>
        <translation>上班 %1,下班 %2</translation>
    </message>
    <message>
        <source>worked %1 min, late %2 min, early %3 min, overtime %4 min (%5), absent %6 days</source>
        <translation>出勤 %1 分钟,迟到 %2 分钟,早退 %3 分钟,加班 %4 分钟(%5),旷工 %6 天</translation>
    </message>
    <message>
        <source>none: no shift</source>
        <translation>无: 没有班次</translation>
    </message>
    <message>
        <source>leave %1 %2</source>
        <translation>请假 %1 %2</translation>
    </message>
    <message>
        <source>leave %1</source>
        <translation>请假 %1</translation>
    </message>
    <message>
        <source>status %1 (%2)</source>
        <translation>状态 %1(%2)</translation>
    </message>
    <message>
        <source>because %1</source>
        <translation>依据: %1</translation>
    </message>
    <message>
        <source>give EMPLOYEE DATE.</source>
        <translation>请给出 工号 日期。</translation>
    </message>
    <message>
        <source>kvq day: no rules are stored; import a rules file with 'kvq rules import FILE' first.</source>
        <translation>kvq day: 尚未存储规则;请先用“kvq rules import 文件”导入规则文件。</translation>
    </message>
    <message>
        <source>kvq day: the database failed: %1</source>
        <translation>kvq day: 数据库出错: %1</translation>
    </message>
    <message>
        <source>kvq day: %1 is locked; the day is shown as stored then.</source>
        <translation>kvq day: %1 已锁定;显示的是锁定时存储的当天结果。</translation>
    </message>
    <message>
        <source>%1 (server role %2)</source>
        <translation>%1(服务器角色 %2)</translation>
    </message>
    <message>
        <source>entered by %1 at %2</source>
        <translation>由 %1 于 %2 录入</translation>
    </message>
    <message>
        <source>  withdrawn by %1 at %2</source>
        <translation>  由 %1 于 %2 撤销</translation>
    </message>
    <message>
        <source>by %1 at %2: %3</source>
        <translation>由 %1 于 %2: %3</translation>
    </message>
    <message>
        <source>%1 is locked (%2); nothing is entered. Unlock the month first.</source>
        <translation>%1 已锁定(%2);没有录入任何内容。请先解除该月的锁定。</translation>
    </message>
    <message>
        <source>%1 is locked already (%2); unlock it first.</source>
        <translation>%1 已经锁定(%2);请先解除锁定。</translation>
    </message>
    <message>
        <source>%1 is not locked (unlocked %2).</source>
        <translation>%1 没有锁定(已解除锁定,%2)。</translation>
    </message>
    <message>
        <source>%1 is not locked.</source>
        <translation>%1 没有锁定。</translation>
    </message>
    <message>
        <source>Exit status: 0 done, 1 the database failed, 2 usage error or refused.</source>
        <translation>退出状态: 0 完成,1 数据库出错,2 用法错误或被拒绝。</translation>
    </message>
    <message>
        <source>add: the kind of leave (事假, 病假...; at most 50 characters).</source>
        <translation>add: 请假类别(事假、病假……;最多50个字符)。</translation>
    </message>
    <message>
        <source>add: only the morning (am) or afternoon (pm) of a single day.</source>
        <translation>add: 只请单独一天的上午(am)或下午(pm)。</translation>
    </message>
    <message>
        <source>list: only this employee's.</source>
        <translation>list: 只列出这名员工的。</translation>
    </message>
    <message>
        <source>TO %1 is before FROM %2.</source>
        <translation>止日 %1 早于起日 %2。</translation>
    </message>
    <message>
        <source>--kind K is required.</source>
        <translation>必须给出 --kind 类别。</translation>
    </message>
    <message>
        <source>--kind has %1 characters; a kind of leave may have at most %2.</source>
        <translation>--kind 有 %1 个字符;请假类别最多 %2 个字符。</translation>
    </message>
    <message>
        <source>--half is for a single day: FROM and TO must be the same.</source>
        <translation>--half 只用于单独一天: 起日和止日必须相同。</translation>
    </message>
    <message>
        <source>kvq leave: the database failed, nothing is entered: %1</source>
        <translation>kvq leave: 数据库出错,没有录入任何内容: %1</translation>
    </message>
    <message>
        <source>Leave %1: employee %2 from %3 to %4, %5, entered by %6.</source>
        <translation>请假 %1: 员工 %2 从 %3 至 %4,%5,由 %6 录入。</translation>
    </message>
    <message>
        <source>kvq leave: the database failed: %1</source>
        <translation>kvq leave: 数据库出错: %1</translation>
    </message>
    <message>
        <source>the time must be "YYYY-MM-DD HH:MM:SS", not '%1'.</source>
        <translation>时间必须是“YYYY-MM-DD HH:MM:SS”格式,不能是“%1”。</translation>
    </message>
    <message>
        <source>--reason TEXT is required.</source>
        <translation>必须给出 --reason 原因。</translation>
    </message>
    <message>
        <source>kvq punch: the database failed, nothing is entered: %1</source>
        <translation>kvq punch: 数据库出错,没有录入任何内容: %1</translation>
    </message>
    <message>
        <source>Correction %1: employee %2 at %3, entered by %4.</source>
        <translation>补卡 %1: 员工 %2 于 %3,由 %4 录入。</translation>
    </message>
    <message>
        <source>kvq punch: the database failed: %1</source>
        <translation>kvq punch: 数据库出错: %1</translation>
    </message>
    <message>
        <source>export: write into FILE (default: standard output).</source>
        <translation>export: 写入文件(默认: 标准输出)。</translation>
    </message>
    <message>
        <source>export: version N of the history (1 the oldest; default: the last).</source>
        <translation>export: 历史中的第 N 个版本(1 为最早;默认: 最后一个)。</translation>
    </message>
    <message>
        <source>kvq rules: %1 is no regular file; it is not read.</source>
        <translation>kvq rules: %1 不是普通文件;不读取。</translation>
    </message>
    <message>
        <source>kvq rules: cannot read %1: %2</source>
        <translation>kvq rules: 无法读取 %1: %2</translation>
    </message>
    <message>
        <source>kvq rules: %1 is refused, it has %2 errors:</source>
        <translation>kvq rules: %1 被拒绝,它有 %2 个错误:</translation>
    </message>
    <message>
        <source>--version takes a version number from 1, as 'kvq rules history' lists them.</source>
        <translation>--version 需要从1起的版本号,即“kvq rules history”列出的编号。</translation>
    </message>
    <message>
        <source>kvq rules: the database failed: %1</source>
        <translation>kvq rules: 数据库出错: %1</translation>
    </message>
    <message>
        <source>kvq rules: there is no version %1 of the rules; 'kvq rules history' lists them.</source>
        <translation>kvq rules: 规则没有第 %1 个版本;“kvq rules history”列出所有版本。</translation>
    </message>
    <message>
        <source>kvq rules: no rules are stored yet; an empty rules file is written.</source>
        <translation>kvq rules: 尚未存储规则;写出的是空的规则文件。</translation>
    </message>
    <message>
        <source>kvq rules: cannot write %1: %2</source>
        <translation>kvq rules: 无法写入 %1: %2</translation>
    </message>
    <message>
        <source>kvq rules: cannot write standard output: %1</source>
        <translation>kvq rules: 无法写入标准输出: %1</translation>
    </message>
    <message>
        <source>kvq rules: no rules are stored yet.</source>
        <translation>kvq rules: 尚未存储规则。</translation>
    </message>
    <message>
        <source>%1  stored at %2 by %3  (in use)</source>
        <translation>%1  %2 由 %3 存储  (使用中)</translation>
    </message>
    <message>
        <source>%1  stored at %2 by %3</source>
        <translation>%1  %2 由 %3 存储</translation>
    </message>
    <message>
        <source>kvq rules: the database failed, the rules stay as they were: %1</source>
        <translation>kvq rules: 数据库出错,规则保持原样: %1</translation>
    </message>
    <message>
        <source>The rules of %1 are stored as version %2; no rules were stored before.
  shifts %3, assignments %4, holidays %5, workdays %6, leave %7</source>
        <translation>%1 的规则已存为第 %2 版;此前没有存储规则。
  班次 %3,排班 %4,节假日 %5,调休工作日 %6,请假 %7</translation>
    </message>
    <message>
        <source>The rules of %1 are stored as version %2. They replace version %3, stored at %4 by %5,
which the history keeps ('kvq rules export --version %3'). Before and after:
  shifts       %6 -&gt; %7
  assignments  %8 -&gt; %9
  holidays     %10 -&gt; %11
  workdays     %12 -&gt; %13
  leave        %14 -&gt; %15</source>
        <translation>%1 的规则已存为第 %2 版。它替换了 %4 由 %5 存储的第 %3 版,
历史中仍保留该版本(“kvq rules export --version %3”)。替换前后:
  班次        %6 -&gt; %7
  排班        %8 -&gt; %9
  节假日      %10 -&gt; %11
  调休工作日  %12 -&gt; %13
  请假        %14 -&gt; %15</translation>
    </message>
    <message>
        <source>kvq rules: --output and --version belong to export.</source>
        <translation>kvq rules: --output 和 --version 只用于 export。</translation>
    </message>
    <message>
        <source>%1: the rules are sound (%2 shifts, %3 assignments).</source>
        <translation>%1: 规则无误(%2 个班次,%3 条排班)。</translation>
    </message>
    <message>
        <source>Shows the attendance sheet: the stored rules (kvq rules) applied to the clock records, corrections
and leave. Without --daily one row per employee with the range's totals: working days due, days
present, late and early (count and minutes), missing punches, absent days, leave days by kind,
overtime on working days, rest days and holidays, hours worked. With --daily one row per employee
and day. A locked month shows the days stored when it was locked.</source>
        <translation>显示考勤表: 把存储的规则(kvq rules)应用到打卡记录、补卡和请假上。不加 --daily 时
每名员工一行,是该范围的合计: 应出勤天数、实际出勤天数、迟到和早退(次数和分钟数)、
缺卡、旷工天数、按类别的请假天数、工作日、休息日和节假日的加班、出勤工时。
加 --daily 时每名员工每天一行。已锁定的月份显示锁定时存储的各天结果。</translation>
    </message>
    <message>
        <source>The first day, as yyyy-MM-dd (with --to, in place of --month).</source>
        <translation>第一天,格式为 yyyy-MM-dd(与 --to 一起使用,代替 --month)。</translation>
    </message>
    <message>
        <source>The last day, as yyyy-MM-dd; a range is at most ten years.</source>
        <translation>最后一天,格式为 yyyy-MM-dd;范围最多十年。</translation>
    </message>
    <message>
        <source>Only these employees (comma-separated numbers); may be given again and adds up.</source>
        <translation>只看这些员工(逗号分隔的工号);可再次给出,累加。</translation>
    </message>
    <message>
        <source>Only employees of this department (Deptid of Userinfo).</source>
        <translation>只看这个部门的员工(Userinfo 的 Deptid)。</translation>
    </message>
    <message>
        <source>One row per employee and day.</source>
        <translation>每名员工每天一行。</translation>
    </message>
    <message>
        <source>text (default), csv (Chinese titles), xlsx (a month grid of status symbols and the totals; with --daily the daily rows too) or json (the stable interface).</source>
        <translation>text(默认)、csv(中文标题)、xlsx(按月的状态符号表格和合计;加 --daily 时还有每日各行)或 json(稳定的接口)。</translation>
    </message>
    <message>
        <source>utf-8 (default; csv gets a byte-order mark) or gbk.</source>
        <translation>utf-8(默认;csv 带字节顺序标记)或 gbk。</translation>
    </message>
    <message>
        <source>Write into FILE, replaced whole only when the sheet is complete (default: standard output); its days are remembered for --changed.</source>
        <translation>写入文件,考勤表完整时才整个替换(默认: 标准输出);其中各天的结果会被记住,供 --changed 比较。</translation>
    </message>
    <message>
        <source>Only the days whose result differs from the last export to a file, or from the lock of a locked month.</source>
        <translation>只显示结果与上次导出到文件时不同的那些天,或与已锁定月份锁定时不同的那些天。</translation>
    </message>
    <message>
        <source>Store the month's days as they are now (with --month and --reason).</source>
        <translation>按现在的结果存储该月各天,即锁定(与 --month 和 --reason 一起使用)。</translation>
    </message>
    <message>
        <source>End the month's lock (with --month and --reason).</source>
        <translation>解除该月的锁定(与 --month 和 --reason 一起使用)。</translation>
    </message>
    <message>
        <source>Why the month is locked or unlocked (at most 500 characters); kept with the user and time.</source>
        <translation>锁定或解除锁定该月的原因(最多500个字符);与用户和时间一起保存。</translation>
    </message>
    <message>
        <source>give either --month YYYY-MM or --from DATE --to DATE.</source>
        <translation>请给出 --month YYYY-MM 或 --from 日期 --to 日期,二者选一。</translation>
    </message>
    <message>
        <source>--month must be a month as yyyy-MM, not '%1'.</source>
        <translation>--month 必须是 yyyy-MM 格式的月份,不能是“%1”。</translation>
    </message>
    <message>
        <source>--to %1 is before --from %2: the range is empty.</source>
        <translation>--to %1 早于 --from %2: 范围是空的。</translation>
    </message>
    <message>
        <source>--from %1 --to %2 is longer than %3 years; ask for at most %3 years at a time.</source>
        <translation>--from %1 --to %2 超过 %3 年;每次最多查询 %3 年。</translation>
    </message>
    <message>
        <source>--lock and --unlock exclude each other.</source>
        <translation>--lock 和 --unlock 不能同时使用。</translation>
    </message>
    <message>
        <source>--lock and --unlock take a whole month: give --month YYYY-MM.</source>
        <translation>--lock 和 --unlock 针对整月: 请给出 --month YYYY-MM。</translation>
    </message>
    <message>
        <source>--reason TEXT is required with --lock and --unlock.</source>
        <translation>使用 --lock 和 --unlock 时必须给出 --reason 原因。</translation>
    </message>
    <message>
        <source>--encoding applies to text and csv; an xlsx workbook is always Unicode.</source>
        <translation>--encoding 只用于 text 和 csv;xlsx 工作簿总是 Unicode。</translation>
    </message>
    <message>
        <source>kvq sheet: the database failed, %1 stays locked: %2</source>
        <translation>kvq sheet: 数据库出错,%1 仍然锁定: %2</translation>
    </message>
    <message>
        <source>%1 unlocked by %2.</source>
        <translation>%1 已由 %2 解除锁定。</translation>
    </message>
    <message>
        <source>kvq sheet: no rules are stored; import a rules file with 'kvq rules import FILE' first.</source>
        <translation>kvq sheet: 尚未存储规则;请先用“kvq rules import 文件”导入规则文件。</translation>
    </message>
    <message>
        <source>kvq sheet: the database failed, %1 is not locked: %2</source>
        <translation>kvq sheet: 数据库出错,%1 没有锁定: %2</translation>
    </message>
    <message>
        <source>%1 locked by %2: the days of %3 employees are stored.</source>
        <translation>%1 已由 %2 锁定: 已存储 %3 名员工的各天结果。</translation>
    </message>
    <message>
        <source>kvq sheet: %1 is locked; its days are shown as stored then.</source>
        <translation>kvq sheet: %1 已锁定;显示的是锁定时存储的各天结果。</translation>
    </message>
    <message>
        <source>kvq sheet: %1 clock records of employee %2 in %3 came in after the lock and are not in its days.</source>
        <translation>kvq sheet: 员工 %2 在 %3 有 %1 条打卡记录是锁定之后才导入的,不计入该月的结果。</translation>
    </message>
    <message>
        <source>kvq sheet: employee %1 (%2) has no shift on %3 days of the range: they owe nothing and their work is not overtime; assign a shift with kvq rules.</source>
        <translation>kvq sheet: 员工 %1(%2)在该范围内有 %3 天没有班次: 这些天不计应出勤,工作也不算加班;请用 kvq rules 为其排班。</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>标准输出</translation>
    </message>
    <message>
        <source>kvq sheet: the database failed, so the sheet on standard output is incomplete: %1</source>
        <translation>kvq sheet: 数据库出错,标准输出上的考勤表不完整: %1</translation>
    </message>
    <message>
        <source>kvq sheet: the database failed, so %1 was not written: %2</source>
        <translation>kvq sheet: 数据库出错,%1 没有写入: %2</translation>
    </message>
    <message>
        <source>kvq sheet: cannot write %1: %2</source>
        <translation>kvq sheet: 无法写入 %1: %2</translation>
    </message>
    <message>
        <source>kvq sheet: %1 is written, but its days could not be remembered for --changed: %2</source>
        <translation>kvq sheet: %1 已写入,但其中各天的结果未能记住,--changed 无法与之比较: %2</translation>
    </message>
    <message>
        <source>kvq sheet: %1 lines hold characters that GBK has no code for; they were written as '?'.</source>
        <translation>kvq sheet: 有 %1 行含有 GBK 无法编码的字符;这些字符写成了“?”。</translation>
    </message>
    <message>
        <source>kvq: cannot write standard output: %1</source>
        <translation>kvq: 无法写入标准输出: %1</translation>
    </message>
    <message>
        <source>Reports the imported clock records: one row per employee and day with checks from DATE to DATE,
ordered by employee number and date, with the employee's name and department (empty for an
employee without a row in Userinfo), the first and the last check, their number and every check
with its type. In csv, a cell that would start a formula in a spreadsheet (its first character
=, +, -, @, a tab or a carriage return) starts with an apostrophe; text shows what is stored.</source>
        <translation>报告已导入的打卡记录: 从“日期”到“日期”之间,每名员工每个有打卡的日子一行,
按工号和日期排序,含员工的姓名和部门(Userinfo 中没有该员工时为空)、第一次和最后一次
打卡、打卡次数以及每次打卡及其类型。在 csv 中,会在电子表格里开始一个公式的单元格(其
第一个字符为 =、+、-、@、制表符或回车)以撇号开头;text 按存储的原样显示。</translation>
    </message>
    <message>
        <source>Exit status: 0 the report is written, 1 the database or the output failed (a message says
which), 2 usage error (a bad date, an empty range, an option given twice, an --output that is
a file the programs keep).</source>
        <translation>退出状态: 0 报告已写出,1 数据库或输出出错(有消息说明),
2 用法错误(日期有误、范围为空、选项给出两次、--output 是程序自己保存的文件)。</translation>
    </message>
    <message>
        <source>The first day, as yyyy-MM-dd.</source>
        <translation>第一天,格式为 yyyy-MM-dd。</translation>
    </message>
    <message>
        <source>The last day, as yyyy-MM-dd; not before --from.</source>
        <translation>最后一天,格式为 yyyy-MM-dd;不早于 --from。</translation>
    </message>
    <message>
        <source>text, an aligned table (default), or csv (RFC 4180).</source>
        <translation>text,对齐的表格(默认),或 csv(RFC 4180)。</translation>
    </message>
    <message>
        <source>Write into FILE, replaced whole only when the report is complete (default: standard output); a link at FILE is replaced by the file, never written through. A pipe or device at FILE is written into. FILE may not be a file the programs keep (the database, the settings file, the language file, an import log, a template).</source>
        <translation>写入文件,报告完整时才整个替换(默认: 标准输出);该位置上的链接被文件替换,绝不通过链接写入。该位置上的管道或设备则直接写入。文件不能是程序自己保存的文件(数据库、设置文件、语言文件、导入日志、指纹模板)。</translation>
    </message>
    <message>
        <source>A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat (default: that file, else the database Clockbook.mdb in the data folder).</source>
        <translation>DBConnection 语法的连接字符串,代替设置文件 VOVavov.dat(默认: 该文件,否则为数据文件夹中的数据库 Clockbook.mdb)。</translation>
    </message>
    <message>
        <source>kvq report: the database failed, so the report on standard output is incomplete: %1</source>
        <translation>kvq report: 数据库出错,标准输出上的报告不完整: %1</translation>
    </message>
    <message>
        <source>kvq report: the database failed, so %1 was not written: %2</source>
        <translation>kvq report: 数据库出错,%1 没有写入: %2</translation>
    </message>
    <message>
        <source>kvq report: cannot write %1: %2</source>
        <translation>kvq report: 无法写入 %1: %2</translation>
    </message>
    <message>
        <source>kvq report: %1 lines hold characters that GBK has no code for; they were written as '?'.</source>
        <translation>kvq report: 有 %1 行含有 GBK 无法编码的字符;这些字符写成了“?”。</translation>
    </message>
    <message>
        <source>kvq report: no checks from %1 to %2.</source>
        <translation>kvq report: %1 至 %2 没有打卡记录。</translation>
    </message>
    <message>
        <source>kvq report: no checks from %1 to %2 for employee %3.</source>
        <translation>kvq report: 员工 %3 在 %1 至 %2 没有打卡记录。</translation>
    </message>
    <message>
        <source>kvq report: cannot write standard output: %1</source>
        <translation>kvq report: 无法写入标准输出: %1</translation>
    </message>
    <message>
        <source>Exit status: 0 done, 1 the database or the output failed or no rules are stored (a message says
which), 2 usage error or refused (a locked month locked again), 3 the --output file is written
but its days could not be remembered for --changed.</source>
        <translation>退出状态: 0 完成,1 数据库或输出失败,或没有存储规则(有消息说明是哪一种),
2 用法错误或被拒绝(已锁定的月份再次锁定),3 --output 文件已写入,
但其各天未能记下供 --changed 比较。</translation>
    </message>
    <message>
        <source>--reason TEXT is required with withdraw.</source>
        <translation>withdraw 必须给出 --reason 原因。</translation>
    </message>
    <message>
        <source>kvq %1: %2</source>
        <translation>kvq %1: %2</translation>
    </message>
    <message>
        <source>  withdrawn by %1 at %2: %3</source>
        <translation>  由 %1 于 %2 撤销,原因: %3</translation>
    </message>
    <message>
        <source>%1 is locked (%2); nothing is withdrawn. Unlock the month first.</source>
        <translation>%1 已锁定(%2);没有撤销任何一条。请先解除锁定。</translation>
    </message>
    <message>
        <source>withdraw: why it is withdrawn (at most 500 characters).</source>
        <translation>withdraw: 撤销的原因(最多500个字符)。</translation>
    </message>
    <message>
        <source>kvq punch add EMPLOYEE "YYYY-MM-DD HH:MM:SS" --reason TEXT   enters a punch by hand (补卡)
kvq punch list [--employee NUMBER]                            lists them, withdrawn ones too
kvq punch withdraw ID --reason TEXT                           withdraws one; it stays listed
Corrections are kept apart from the clock records, with the operating-system user (on a server also
the database role) and the time they were entered, and are never deleted. A punch in a locked month
is refused, and so is withdrawing one there.</source>
        <translation>kvq punch add 工号 "YYYY-MM-DD HH:MM:SS" --reason 原因       手工录入一次打卡(补卡)
kvq punch list [--employee 工号]                              列出补卡,已撤销的也列出
kvq punch withdraw 编号 --reason 原因                         撤销一条;它仍留在列表中
补卡与打卡记录分开保存,连同录入的操作系统用户(在服务器上还有数据库角色)和录入时间,
永不删除。已锁定月份中的补卡会被拒绝,撤销其中的补卡也会被拒绝。</translation>
    </message>
    <message>
        <source>add: why the punch is entered; withdraw: why it is withdrawn (at most 500 characters).</source>
        <translation>add: 补卡的原因;withdraw: 撤销的原因(最多500个字符)。</translation>
    </message>
    <message>
        <source>kvq punch: give add EMPLOYEE "YYYY-MM-DD HH:MM:SS" --reason TEXT, list or withdraw ID --reason TEXT.</source>
        <translation>kvq punch: 请给出 add 工号 "YYYY-MM-DD HH:MM:SS" --reason 原因、list 或 withdraw 编号 --reason 原因。</translation>
    </message>
    <message>
        <source>kvq department list [--format text|csv|json]              lists the departments kept here
kvq department add NUMBER NAME [--parent NUMBER]          adds one; NUMBER is the Deptid terminals use
kvq department set NUMBER [--name NAME] [--parent NUMBER|none]   renames one or moves it in the tree
kvq department remove NUMBER                              removes one no employee still employed,
                                                          no department below and no assignment uses
kvq department history NUMBER                             lists every change of one
Names are unique. Every change is kept with the operating-system user and the time.</source>
        <translation>kvq department list [--format text|csv|json]              列出这里保存的部门
kvq department add 编号 名称 [--parent 编号]              添加一个部门;编号即考勤机使用的 Deptid
kvq department set 编号 [--name 名称] [--parent 编号|none]   改名,或在部门树中移动
kvq department remove 编号                                删除一个部门,须没有仍在职的员工、
                                                          没有下级部门、也没有排班分配使用它
kvq department history 编号                               列出它的每一次变更
部门名称不得重复。每次变更都连同操作系统用户和时间一起保存。</translation>
    </message>
    <message>
        <source>list: text (default), csv or json.</source>
        <translation>list: text(默认)、csv 或 json。</translation>
    </message>
    <message>
        <source>set: the new name.</source>
        <translation>set: 新名称。</translation>
    </message>
    <message>
        <source>add, set: the department it belongs to; set: none for the top.</source>
        <translation>add、set: 所属的上级部门;set: none 表示设为顶层。</translation>
    </message>
    <message>
        <source>%1  %2  below %3</source>
        <translation>%1  %2  上级部门 %3</translation>
    </message>
    <message>
        <source>assignment %1 (shift %2 from %3)</source>
        <translation>排班分配 %1(班次 %2,自 %3 起)</translation>
    </message>
    <message>
        <source>department %1</source>
        <translation>部门 %1</translation>
    </message>
    <message>
        <source>Department %1 %2 is added.</source>
        <translation>已添加部门 %1 %2。</translation>
    </message>
    <message>
        <source>set needs --name or --parent.</source>
        <translation>set 需要 --name 或 --parent。</translation>
    </message>
    <message>
        <source>Department %1 is changed.</source>
        <translation>已修改部门 %1。</translation>
    </message>
    <message>
        <source>Department %1 is removed.</source>
        <translation>已删除部门 %1。</translation>
    </message>
    <message>
        <source>kvq department: give list, add NUMBER NAME, set NUMBER, remove NUMBER or history NUMBER.</source>
        <translation>kvq department: 请给出 list、add 编号 名称、set 编号、remove 编号 或 history 编号。</translation>
    </message>
    <message>
        <source>kvq employee list [--department N] [--all] [--format text|csv|json]   lists the employees
kvq employee set NUMBER [--name T] [--department N] [--hired DATE] [--left DATE|none]
                 [--work-start DATE] [--team T]                       changes one (adds one not known)
kvq employee history NUMBER                                           lists every change of one
kvq employee import FILE [--dry-run]                                  reads an employee file (花名册)
Name and department are kept in Userinfo, the rest beside it. Those whose leaving date is before
today are listed only with --all. An employee file is CSV (UTF-8 or GBK) or XLSX with a title row
of 工号, 姓名, 部门, 入职日期, 离职日期, 参加工作日期, 班组 in any order; a file with any problem is
refused whole. 'list --format csv' writes the same columns. Dates are yyyy-MM-dd.</source>
        <translation>kvq employee list [--department 部门] [--all] [--format text|csv|json]   列出员工
kvq employee set 工号 [--name 姓名] [--department 部门] [--hired 日期] [--left 日期|none]
                 [--work-start 日期] [--team 班组]                    修改一名员工(未知的则添加)
kvq employee history 工号                                            列出其每一次变更
kvq employee import 文件 [--dry-run]                                 读入员工文件(花名册)
姓名和部门保存在 Userinfo 中,其余信息保存在其旁。离职日期早于今天的员工只在
使用 --all 时列出。员工文件为 CSV(UTF-8 或 GBK)或 XLSX,标题行为 工号、姓名、部门、
入职日期、离职日期、参加工作日期、班组,顺序不限;文件有任何问题则整个被拒绝。
“list --format csv”写出同样的列。日期格式为 yyyy-MM-dd。</translation>
    </message>
    <message>
        <source>Exit status: 0 done, 1 the database or the file failed, 2 usage error, refused or a file with problems.</source>
        <translation>退出状态: 0 完成,1 数据库或文件出错,2 用法错误、被拒绝或文件有问题。</translation>
    </message>
    <message>
        <source>list: only this department's and those below it; set: the new department.</source>
        <translation>list: 只列出该部门及其下级部门的员工;set: 新的部门。</translation>
    </message>
    <message>
        <source>list: those who have left too.</source>
        <translation>list: 已离职的员工也列出。</translation>
    </message>
    <message>
        <source>list: text (default), csv (the employee file's columns) or json (the stable interface).</source>
        <translation>list: text(默认)、csv(员工文件的各列)或 json(稳定接口)。</translation>
    </message>
    <message>
        <source>set: the name.</source>
        <translation>set: 姓名。</translation>
    </message>
    <message>
        <source>set: the joining date (入职日期).</source>
        <translation>set: 入职日期。</translation>
    </message>
    <message>
        <source>set: the leaving date (离职日期); none while employed.</source>
        <translation>set: 离职日期;在职时为 none。</translation>
    </message>
    <message>
        <source>set: the date the person first started work (参加工作日期).</source>
        <translation>set: 参加工作日期。</translation>
    </message>
    <message>
        <source>set: the team (班组); empty for none.</source>
        <translation>set: 班组;留空表示没有班组。</translation>
    </message>
    <message>
        <source>import: check every line and tell what would change, store nothing.</source>
        <translation>import: 检查每一行并说明将会改变什么,不保存任何内容。</translation>
    </message>
    <message>
        <source>%1  %2  department %3  hired %4  left %5  work start %6  team %7</source>
        <translation>%1  %2  部门 %3  入职日期 %4  离职日期 %5  参加工作日期 %6  班组 %7</translation>
    </message>
    <message>
        <source>set needs at least one of --name, --department, --hired, --left, --work-start, --team.</source>
        <translation>set 至少需要 --name、--department、--hired、--left、--work-start、--team 之一。</translation>
    </message>
    <message>
        <source>employee %1</source>
        <translation>员工 %1</translation>
    </message>
    <message>
        <source>Employee %1 is added.</source>
        <translation>已添加员工 %1。</translation>
    </message>
    <message>
        <source>Employee %1 is changed.</source>
        <translation>已修改员工 %1。</translation>
    </message>
    <message>
        <source>Employee %1 already stands so; nothing is changed.</source>
        <translation>员工 %1 已是如此;没有修改任何内容。</translation>
    </message>
    <message>
        <source>the file cannot be read as a table: %1.</source>
        <translation>无法将该文件读作表格: %1。</translation>
    </message>
    <message>
        <source>the title row has no column 工号.</source>
        <translation>标题行中没有 工号 列。</translation>
    </message>
    <message>
        <source>'%1' is no column of an employee file (工号, 姓名, 部门, 入职日期, 离职日期, 参加工作日期, 班组).</source>
        <translation>“%1”不是员工文件的列(工号、姓名、部门、入职日期、离职日期、参加工作日期、班组)。</translation>
    </message>
    <message>
        <source>the column is given twice.</source>
        <translation>该列出现了两次。</translation>
    </message>
    <message>
        <source>the employee number is missing.</source>
        <translation>缺少工号。</translation>
    </message>
    <message>
        <source>employee %1 is on line %2 already.</source>
        <translation>员工 %1 已在第 %2 行出现。</translation>
    </message>
    <message>
        <source>the department is no department kept here.</source>
        <translation>该部门不是这里保存的部门。</translation>
    </message>
    <message>
        <source>'%1' is no department kept here.</source>
        <translation>“%1”不是这里保存的部门。</translation>
    </message>
    <message>
        <source>'%1' is not a date (yyyy-MM-dd or yyyy/M/d).</source>
        <translation>“%1”不是日期(yyyy-MM-dd 或 yyyy/M/d)。</translation>
    </message>
    <message>
        <source>the leaving date would be before the joining date.</source>
        <translation>离职日期将早于入职日期。</translation>
    </message>
    <message>
        <source>the text is longer than %1 characters.</source>
        <translation>文字超过 %1 个字符。</translation>
    </message>
    <message>
        <source>the name must not be empty.</source>
        <translation>姓名不能为空。</translation>
    </message>
    <message>
        <source>%1 is no regular file; it is not read.</source>
        <translation>%1 不是普通文件;不读取。</translation>
    </message>
    <message>
        <source>%1 is longer than %2 MiB; it is not read.</source>
        <translation>%1 大于 %2 MiB;不读取。</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>无法读取 %1: %2</translation>
    </message>
    <message>
        <source>kvq employee: %1 is refused, nothing is stored; it has %2 problems:</source>
        <translation>kvq employee: %1 被拒绝,没有保存任何内容;它有 %2 个问题:</translation>
    </message>
    <message>
        <source>... and %1 more problems not named here.</source>
        <translation>……另有 %1 个问题未在此列出。</translation>
    </message>
    <message>
        <source>%1 has no problem. Dry run, nothing is stored: %2 employees would be added, %3 changed, %4 left unchanged.</source>
        <translation>%1 没有问题。试运行,没有保存任何内容: 将添加 %2 名员工,修改 %3 名,%4 名不变。</translation>
    </message>
    <message>
        <source>%1 is stored: %2 employees added, %3 changed, %4 left unchanged.</source>
        <translation>%1 已保存: 添加 %2 名员工,修改 %3 名,%4 名不变。</translation>
    </message>
    <message>
        <source>kvq employee: give list, set NUMBER, history NUMBER or import FILE.</source>
        <translation>kvq employee: 请给出 list、set 工号、history 工号 或 import 文件。</translation>
    </message>
    <message>
        <source>kvq department: the database failed: %1</source>
        <translation>kvq department: 数据库出错: %1</translation>
    </message>
    <message>
        <source>kvq department: the database failed, nothing is changed: %1</source>
        <translation>kvq department: 数据库出错,没有修改任何内容: %1</translation>
    </message>
    <message>
        <source>kvq department: %1</source>
        <translation>kvq department: %1</translation>
    </message>
    <message>
        <source>kvq department: the stored rules cannot be read, nothing is removed: %1</source>
        <translation>kvq department: 无法读取已保存的考勤规则,没有删除任何内容: %1</translation>
    </message>
    <message>
        <source>kvq employee: the database failed: %1</source>
        <translation>kvq employee: 数据库出错: %1</translation>
    </message>
    <message>
        <source>kvq employee: the database failed, nothing is changed: %1</source>
        <translation>kvq employee: 数据库出错,没有修改任何内容: %1</translation>
    </message>
    <message>
        <source>the database failed, nothing is stored: %1</source>
        <translation>数据库出错,没有保存任何内容: %1</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>第 %1 行: %2</translation>
    </message>
    <message>
        <source>line %1, %2: %3</source>
        <translation>第 %1 行,%2: %3</translation>
    </message>
    <message>
        <source>kvq %1: the employee tables cannot be used: %2</source>
        <translation>kvq %1: 无法使用员工表: %2</translation>
    </message>
    <message>
        <source>%1: the parent department is no department kept here; see 'kvq department list'.</source>
        <translation>%1: 上级部门不是这里保存的部门;见“kvq department list”。</translation>
    </message>
    <message>
        <source>there is no %1.</source>
        <translation>没有%1。</translation>
    </message>
    <message>
        <source>%1: --department names no department kept here; see 'kvq department list'.</source>
        <translation>%1: --department 所指的不是这里保存的部门;见“kvq department list”。</translation>
    </message>
    <message>
        <source>%1: another department has this name already.</source>
        <translation>%1: 已有另一个部门使用此名称。</translation>
    </message>
    <message>
        <source>%1: the parent lies below it (or is itself), which would make a loop.</source>
        <translation>%1: 上级部门位于它之下(或就是它本身),会形成循环。</translation>
    </message>
    <message>
        <source>%1 exists already; 'kvq department set' changes it.</source>
        <translation>%1 已存在;用“kvq department set”修改它。</translation>
    </message>
    <message>
        <source>%1 is still used, nothing is removed: %2.</source>
        <translation>%1 仍被使用,没有删除任何内容: %2。</translation>
    </message>
    <message>
        <source>%1: the leaving date would be before the joining date.</source>
        <translation>%1: 离职日期将早于入职日期。</translation>
    </message>
    <message>
        <source>%1: --%2 is longer than %3 characters.</source>
        <translation>%1: --%2 超过 %3 个字符。</translation>
    </message>
    <message>
        <source>%1: the name must not be empty.</source>
        <translation>%1: 名称不能为空。</translation>
    </message>
    <message>
        <source>kvq %1: the database failed: %2</source>
        <translation>kvq %1: 数据库出错: %2</translation>
    </message>
    <message>
        <source>%1  %2  by %3, %4: %5 -&gt; %6</source>
        <translation>%1  %2  由 %3,经 %4: %5 -&gt; %6</translation>
    </message>
    <message>
        <source>No change of department %1 is kept.</source>
        <translation>没有保存部门 %1 的任何变更。</translation>
    </message>
    <message>
        <source>No change of employee %1 is kept.</source>
        <translation>没有保存员工 %1 的任何变更。</translation>
    </message>
    <message>
        <source>%1 must be a department number, not '%2'.</source>
        <translation>%1 必须是部门编号,不能是“%2”。</translation>
    </message>
    <message>
        <source>kvq rules export [--version N] [--output FILE]   writes the stored attendance rules as a rules file (JSON)
kvq rules check FILE                             tells every error of a rules file with its place, stores nothing
kvq rules import FILE                            stores the file's rules as a new version, in one transaction,
                                                 and tells what they replaced
kvq rules history                                lists every version stored: number, who and when
kvq rules holidays --official YEAR [--dry-run]   puts the year's official holidays and make-up workdays into the
                                                 rules as a new version; the year's other days are kept
A rules file with any error is refused whole. Every version stays in the history; the sheet uses the last.</source>
        <translation>kvq rules export [--version N] [--output 文件]   把存储的考勤规则写成规则文件(JSON)
kvq rules check 文件                             指出规则文件的每个错误及其位置,不存储任何内容
kvq rules import 文件                            在一个事务中把文件中的规则存为新版本,
                                                 并说明替换了什么
kvq rules history                                列出存储过的每个版本: 编号、存储人和时间
kvq rules holidays --official 年份 [--dry-run]   把该年的法定节假日和调休上班日作为新版本放入规则;
                                                 该年的其他日子保留
有任何错误的规则文件整个被拒绝。每个版本都保留在历史中;考勤表使用最后一个版本。</translation>
    </message>
    <message>
        <source>holidays: the year of the official calendar to put into the rules.</source>
        <translation>holidays: 要放入规则的官方日历年份。</translation>
    </message>
    <message>
        <source>holidays: tell what would change, store nothing.</source>
        <translation>holidays: 说明将改变什么,不存储任何内容。</translation>
    </message>
    <message>
        <source>make-up workday</source>
        <translation>调休上班日</translation>
    </message>
    <message>
        <source>rest day of a holiday break</source>
        <translation>假期中的休息日</translation>
    </message>
    <message>
        <source>statutory holiday</source>
        <translation>法定节假日</translation>
    </message>
    <message>
        <source>added    %1 %2 (%3)</source>
        <translation>新增  %1 %2(%3)</translation>
    </message>
    <message>
        <source>changed  %1 %2 (%3), was %4 (%5)</source>
        <translation>修改  %1 %2(%3),原为 %4(%5)</translation>
    </message>
    <message>
        <source>kept     %1 %2 (%3): not in the official calendar</source>
        <translation>保留  %1 %2(%3): 官方日历中没有</translation>
    </message>
    <message>
        <source>kvq rules: holidays takes --official YEAR, a year of four digits.</source>
        <translation>kvq rules: holidays 需要 --official 年份(四位数字)。</translation>
    </message>
    <message>
        <source>kvq rules: the official calendar has no year %1; it holds %2 to %3.</source>
        <translation>kvq rules: 官方日历没有 %1 年;它包含 %2 至 %3 年。</translation>
    </message>
    <message>
        <source>Dry run, nothing is stored: %1 added, %2 changed, %3 kept, %4 as they were.</source>
        <translation>试运行,未存储任何内容: 新增 %1,修改 %2,保留 %3,%4 天原已如此。</translation>
    </message>
    <message>
        <source>The rules hold the official calendar of %1 already; nothing is stored (%2 kept).</source>
        <translation>规则已包含 %1 年的官方日历;未存储任何内容(保留 %2)。</translation>
    </message>
    <message>
        <source>The official calendar of %1 is stored as rules version %2: %3 added, %4 changed, %5 kept, %6 as they were.</source>
        <translation>%1 年的官方日历已存为规则版本 %2: 新增 %3,修改 %4,保留 %5,%6 天原已如此。</translation>
    </message>
    <message>
        <source>kvq rules: other clerks kept storing rules meanwhile; nothing is stored. Run it again.</source>
        <translation>kvq rules: 其间其他文员不断存储规则;未存储任何内容。请再运行一次。</translation>
    </message>
    <message>
        <source>kvq rules: give export, history, holidays --official YEAR, check FILE or import FILE. See 'kvq rules --help'.</source>
        <translation>kvq rules: 请给出 export、history、holidays --official 年份、check 文件 或 import 文件。参见“kvq rules --help”。</translation>
    </message>
    <message>
        <source>the database failed, nothing is changed: %1</source>
        <translation>数据库出错,没有改动: %1</translation>
    </message>
    <message>
        <source>there is no employee %1.</source>
        <translation>没有员工 %1。</translation>
    </message>
    <message>
        <source>the rules have no shift '%1'; give one of theirs or rest.</source>
        <translation>规则中没有班次“%1”;请给出规则中的班次或 rest。</translation>
    </message>
    <message>
        <source>Roster entry %1: employee %2 works %3 on %4, entered by %5.</source>
        <translation>排班 %1: 员工 %2 于 %4 上 %3,由 %5 录入。</translation>
    </message>
    <message>
        <source>Roster entry %1: employee %2 rests on %3, entered by %4.</source>
        <translation>排班 %1: 员工 %2 于 %3 休息,由 %4 录入。</translation>
    </message>
    <message>
        <source>employee %1 has no roster entry on %2.</source>
        <translation>员工 %1 在 %2 没有排班。</translation>
    </message>
    <message>
        <source>The roster entry of employee %1 on %2 is withdrawn; the assignments plan the day.</source>
        <translation>员工 %1 在 %2 的排班已撤销;当天按班次分配安排。</translation>
    </message>
    <message>
        <source>kvq rules: --official and --dry-run belong to holidays.</source>
        <translation>kvq rules: --official 和 --dry-run 属于 holidays。</translation>
    </message>
    <message>
        <source>plan: none; no assignment or roster entry covers the day</source>
        <translation>计划:无;这一天没有排班规则或排班记录</translation>
    </message>
    <message>
        <source>off for the holiday</source>
        <translation>节假日休息</translation>
    </message>
    <message>
        <source>rest</source>
        <translation>休息</translation>
    </message>
    <message>
        <source>plan: the assignment's fixed week, %1</source>
        <translation>计划:排班规则的固定周,%1</translation>
    </message>
    <message>
        <source>plan: day %1 of the rotation's cycle, %2</source>
        <translation>计划:轮班周期的第%1天,%2</translation>
    </message>
    <message>
        <source>plan: the candidate shift chosen by the punch at %1, %2</source>
        <translation>计划:由%1的打卡选定的候选班次,%2</translation>
    </message>
    <message>
        <source>plan: no punch chose among the candidate shifts, the first, %1</source>
        <translation>计划:没有打卡选定候选班次,取第一个,%1</translation>
    </message>
    <message>
        <source>plan: the roster's entry for the day, %1</source>
        <translation>计划:这一天的排班记录,%1</translation>
    </message>
    <message>
        <source>kvq roster set EMPLOYEE YYYY-MM-DD SHIFT|rest   plans the employee's day (排班): a shift of the rules, or rest
kvq roster clear EMPLOYEE YYYY-MM-DD            gives the day back to the assignments
kvq roster show (--month M | --from D --to D)   each employee's plan of each day and where it came from
kvq roster import FILE [--dry-run]              enters the roster days of such a JSON file
A roster entry wins over every assignment and over a holiday; the latest one of a day holds. Entries
are kept as corrections are, with who entered or cleared them and when, and are never deleted. An
entry in a locked month is refused, and so is clearing one there. show computes the days as kvq
sheet does (a locked month as stored); its JSON is [{"employee", "date", "shift" (null for rest),
"source"}], the source being the word of the day's plan (roster, rotation, chosen, default...) or
null where no plan gave the day. import enters the items whose source is roster or that give no
source key, and skips and counts the others. A file with any problem is refused whole, every
problem named with its place ($[3].shift), and so is one with a day in a locked month: nothing is
entered.</source>
        <translation>kvq roster set 工号 YYYY-MM-DD 班次|rest        为员工排定这一天(排班):规则中的一个班次,或休息
kvq roster clear 工号 YYYY-MM-DD                 把这一天交还给排班规则
kvq roster show (--month M | --from D --to D)   每位员工每一天的计划及其来源
kvq roster import 文件 [--dry-run]               录入这样一个 JSON 文件中的排班日
排班记录优先于所有排班规则和节假日;同一天以最后一条为准。记录与补卡一样保存录入或清除的人和时间,
从不删除。已锁定月份的记录被拒绝,清除也被拒绝。show 与 kvq sheet 一样计算各天(已锁定的月份按
锁定时保存的结果);其 JSON 为 [{"employee", "date", "shift"(休息为 null), "source"}],
source 为当天计划的来源(roster、rotation、chosen、default……),没有计划的日子为 null。import
录入来源为 roster 或没有 source 键的条目,其余的跳过并计数。文件只要有一处问题就整个被拒绝,每个
问题都指明位置($[3].shift);含有已锁定月份日期的文件同样被拒绝:什么也不录入。</translation>
    </message>
    <message>
        <source>Exit status: 0 done, 1 the database or the output failed, no rules are stored or the file cannot be
read, 2 usage error or refused (a problem in the file, a locked month).</source>
        <translation>退出状态:0 完成,1 数据库或输出失败、没有保存规则或文件无法读取,2 用法错误或被拒绝
(文件有问题、月份已锁定)。</translation>
    </message>
    <message>
        <source>show: the month, as yyyy-MM.</source>
        <translation>show:月份,格式 yyyy-MM。</translation>
    </message>
    <message>
        <source>show: the first day, as yyyy-MM-dd (with --to, in place of --month).</source>
        <translation>show:第一天,格式 yyyy-MM-dd(与 --to 一起,代替 --month)。</translation>
    </message>
    <message>
        <source>show: the last day, as yyyy-MM-dd; a range is at most ten years.</source>
        <translation>show:最后一天,格式 yyyy-MM-dd;范围最多十年。</translation>
    </message>
    <message>
        <source>show: only these employees (comma-separated numbers); may be given again and adds up.</source>
        <translation>show:只看这些员工(逗号分隔的工号);可以多次给出,累加。</translation>
    </message>
    <message>
        <source>show: only employees of this department (Deptid of Userinfo).</source>
        <translation>show:只看这个部门的员工(Userinfo 的 Deptid)。</translation>
    </message>
    <message>
        <source>show: text (default), csv (Chinese titles) or json (what import reads).</source>
        <translation>show:text(默认)、csv(中文标题)或 json(import 读取的格式)。</translation>
    </message>
    <message>
        <source>import: check every item and tell what would be entered, store nothing.</source>
        <translation>import:检查每个条目并说明会录入什么,不保存任何内容。</translation>
    </message>
    <message>
        <source>kvq roster: give set EMPLOYEE YYYY-MM-DD SHIFT|rest, clear EMPLOYEE YYYY-MM-DD, show --month YYYY-MM or import FILE.</source>
        <translation>kvq roster:请给出 set 工号 YYYY-MM-DD 班次|rest、clear 工号 YYYY-MM-DD、show --month YYYY-MM 或 import 文件。</translation>
    </message>
    <message>
        <source>kvq roster: --%1 does not apply to %2.</source>
        <translation>kvq roster:--%1 不适用于 %2。</translation>
    </message>
    <message>
        <source>is not JSON: %1 (at byte %2)</source>
        <translation>不是 JSON:%1(在第 %2 字节)</translation>
    </message>
    <message>
        <source>must be an array of days, as kvq roster show --format json writes it</source>
        <translation>必须是各天的数组,即 kvq roster show --format json 写出的格式</translation>
    </message>
    <message>
        <source>must be an object with employee, date, shift and source</source>
        <translation>必须是含 employee、date、shift 和 source 的对象</translation>
    </message>
    <message>
        <source>is missing</source>
        <translation>缺少</translation>
    </message>
    <message>
        <source>is no key of a roster day (employee, date, shift, source)</source>
        <translation>不是排班日的键(employee、date、shift、source)</translation>
    </message>
    <message>
        <source>is given twice in its object</source>
        <translation>在其对象中出现了两次</translation>
    </message>
    <message>
        <source>must be an employee number as text, digits without leading zeros, not %1</source>
        <translation>必须是文本形式的工号,不带前导零的数字,而不是 %1</translation>
    </message>
    <message>
        <source>there is no employee %1</source>
        <translation>没有员工 %1</translation>
    </message>
    <message>
        <source>must be a date as yyyy-MM-dd, not %1</source>
        <translation>必须是 yyyy-MM-dd 形式的日期,而不是 %1</translation>
    </message>
    <message>
        <source>must be a shift's name, or null for rest</source>
        <translation>必须是班次名称,休息为 null</translation>
    </message>
    <message>
        <source>the rules have no shift '%1'</source>
        <translation>规则中没有班次“%1”</translation>
    </message>
    <message>
        <source>must be a plan's source as text, or null</source>
        <translation>必须是文本形式的计划来源,或 null</translation>
    </message>
    <message>
        <source>gives the employee and date of %1 again</source>
        <translation>再次给出了 %1 的员工和日期</translation>
    </message>
    <message>
        <source>no rules are stored; import a rules file with 'kvq rules import FILE' first.</source>
        <translation>没有保存规则;请先用“kvq rules import 文件”导入规则文件。</translation>
    </message>
    <message>
        <source>the database failed, so the roster on standard output is incomplete: %1</source>
        <translation>数据库出错,标准输出上的排班不完整:%1</translation>
    </message>
    <message>
        <source>cannot write standard output: %1</source>
        <translation>无法写入标准输出:%1</translation>
    </message>
    <message>
        <source>kvq roster: %1 is locked; its days are shown as stored then.</source>
        <translation>kvq roster:%1 已锁定;其各天按锁定时保存的结果显示。</translation>
    </message>
    <message>
        <source>kvq roster: %1 is refused, nothing is entered; it has %2 problems:</source>
        <translation>kvq roster:%1 被拒绝,什么也没有录入;它有 %2 个问题:</translation>
    </message>
    <message>
        <source>%1 has no problem. Dry run, nothing is stored: %2 roster entries would be entered; %3 days are skipped, their plan is not the roster's.</source>
        <translation>%1 没有问题。试运行,什么也不保存:将录入 %2 条排班记录;跳过 %3 天,它们的计划不来自排班。</translation>
    </message>
    <message>
        <source>%1 is entered: %2 roster entries; %3 days are skipped, their plan is not the roster's.</source>
        <translation>%1 已录入:%2 条排班记录;跳过 %3 天,它们的计划不来自排班。</translation>
    </message>
    <message>
        <source>overtime needs approval: %1 min measured, %2 min approved, %3 min counted</source>
        <translation>加班需审批:测得 %1 分钟,已审批 %2 分钟,计入 %3 分钟</translation>
    </message>
    <message>
        <source>overtime %1 min measured, %2 min counted</source>
        <translation>加班测得 %1 分钟,计入 %2 分钟</translation>
    </message>
    <message>
        <source>leave %1 from %2 to %3: %4 min inside the shift</source>
        <translation>请假 %1 从 %2 到 %3:班次内 %4 分钟</translation>
    </message>
    <message>
        <source>kvq leave add EMPLOYEE FROM TO --kind K [--half am|pm | --time HH:MM-HH:MM]   enters leave from FROM to TO (yyyy-MM-dd)
kvq leave list [--employee NUMBER]                       lists it, withdrawn entries too
kvq leave withdraw ID --reason TEXT                      withdraws one; it stays listed
A whole-day leave makes a working day "leave" of its kind; --half, for a single day, moves the
expected start (am) or end (pm). --time, for a single day, is leave by the hour: over the shift's start
or end it moves that, in the middle its minutes are not required; it must meet that day's shift.
Entries keep the operating-system user (on a server also the database
role) and time and are never deleted. Leave in a locked month is refused, and so is withdrawing it.</source>
        <translation>kvq leave add 工号 起 止 --kind 类别 [--half am|pm | --time HH:MM-HH:MM]   录入从“起”到“止”(yyyy-MM-dd)的请假
kvq leave list [--employee 工号]                       列出请假,包括已撤销的
kvq leave withdraw 编号 --reason 原因                   撤销一条;它仍然列出
整天请假使工作日成为该类别的“请假”;--half 只用于一天,移动应上班时间(am)或应下班时间(pm)。
--time 只用于一天,是按小时请假:覆盖班次开始或结束时移动它,在班次中间则这些分钟不要求工作;
它必须与当天的班次相交。记录保存操作系统用户(在服务器上还有数据库角色)和时间,从不删除。
已锁定月份的请假被拒绝,撤销也被拒绝。</translation>
    </message>
    <message>
        <source>add: leave by the hour on a single day, from HH:MM to HH:MM (a night shift's hours past midnight are the next day's).</source>
        <translation>add:一天内按小时请假,从 HH:MM 到 HH:MM(夜班过了午夜的时间属于第二天)。</translation>
    </message>
    <message>
        <source>--time and --half cannot both be given: leave by the hour is in place of half a day.</source>
        <translation>--time 和 --half 不能同时给出:按小时请假代替半天。</translation>
    </message>
    <message>
        <source>--time is for a single day: FROM and TO must be the same.</source>
        <translation>--time 只用于一天:起和止必须相同。</translation>
    </message>
    <message>
        <source>--time '%1' must be HH:MM-HH:MM, the end after the start.</source>
        <translation>--time“%1”必须是 HH:MM-HH:MM,结束晚于开始。</translation>
    </message>
    <message>
        <source>employee %1 has no shift on %2; leave by the hour must meet one.</source>
        <translation>员工 %1 在 %2 没有班次;按小时请假必须与一个班次相交。</translation>
    </message>
    <message>
        <source>%1 does not meet the shift %2 of employee %3 on %4.</source>
        <translation>%1 与员工 %3 在 %4 的班次 %2 不相交。</translation>
    </message>
    <message>
        <source>Leave %1: employee %2 on %3 from %4 to %5, %6, entered by %7.</source>
        <translation>请假 %1:员工 %2 在 %3 从 %4 到 %5,%6,由 %7 录入。</translation>
    </message>
    <message>
        <source>kvq leave: give add EMPLOYEE FROM TO --kind K [--half am|pm | --time HH:MM-HH:MM], list or withdraw ID --reason TEXT.</source>
        <translation>kvq leave: 请给出 add 工号 起 止 --kind 类别 [--half am|pm | --time HH:MM-HH:MM]、list 或 withdraw 编号 --reason 原因。</translation>
    </message>
    <message>
        <source>kvq overtime approve EMPLOYEE DATE --minutes N --reason TEXT   approves N minutes of DATE's overtime (yyyy-MM-dd)
kvq overtime list [--employee NUMBER] [--format text|json]        lists the approvals, withdrawn ones too
kvq overtime withdraw ID --reason TEXT                            withdraws one; it stays listed
Where a shift says "overtimeNeedsApproval", a day's overtime counts only as far as the day's standing
approvals cover it, on working days, rest days and holidays alike. Entries keep the operating-system user
(on a server also the database role) and time and are never deleted. An approval in a locked month is
refused, and so is withdrawing it.</source>
        <translation>kvq overtime approve 工号 日期 --minutes N --reason 原因   审批该日期(yyyy-MM-dd)加班的 N 分钟
kvq overtime list [--employee 工号] [--format text|json]    列出审批,包括已撤销的
kvq overtime withdraw 编号 --reason 原因                    撤销一条;它仍然列出
班次规定“overtimeNeedsApproval”时,一天的加班只按当天有效审批覆盖的部分计入,工作日、休息日和
节假日都一样。记录保存操作系统用户(在服务器上还有数据库角色)和时间,从不删除。已锁定月份的审批
被拒绝,撤销也被拒绝。</translation>
    </message>
    <message>
        <source>approve: the minutes approved, 1 to 1440.</source>
        <translation>approve:审批的分钟数,1 到 1440。</translation>
    </message>
    <message>
        <source>approve, withdraw: why (at most 500 characters).</source>
        <translation>approve、withdraw:原因(最多 500 个字符)。</translation>
    </message>
    <message>
        <source>list: text (default) or json.</source>
        <translation>list:text(默认)或 json。</translation>
    </message>
    <message>
        <source>--minutes N is required.</source>
        <translation>需要 --minutes N。</translation>
    </message>
    <message>
        <source>--minutes takes a whole number of minutes from 1 to %1, not '%2'.</source>
        <translation>--minutes 取 1 到 %1 的整数分钟,而不是“%2”。</translation>
    </message>
    <message>
        <source>--reason TEXT is required with approve.</source>
        <translation>approve 需要 --reason 原因。</translation>
    </message>
    <message>
        <source>kvq overtime: the database failed, nothing is approved: %1</source>
        <translation>kvq overtime: 数据库出错,没有审批: %1</translation>
    </message>
    <message>
        <source>Overtime approval %1: employee %2 on %3, %4 minutes, entered by %5.</source>
        <translation>加班审批 %1:员工 %2 在 %3,%4 分钟,由 %5 录入。</translation>
    </message>
    <message>
        <source>kvq overtime: the database failed: %1</source>
        <translation>kvq overtime: 数据库出错: %1</translation>
    </message>
    <message>
        <source>%1  %2  %3  %4 min  %5  %6</source>
        <translation>%1  %2  %3  %4 分钟  %5  %6</translation>
    </message>
    <message>
        <source>kvq overtime: give approve EMPLOYEE DATE --minutes N --reason TEXT, list or withdraw ID --reason TEXT.</source>
        <translation>kvq overtime: 请给出 approve 工号 日期 --minutes N --reason 原因、list 或 withdraw 编号 --reason 原因。</translation>
    </message>
    <message>
        <source>Usage: kvq COMMAND [OPTIONS]

Runs the attendance programs' work without a window.

Commands:
  compose   write the terminal's command file into the exchange folder KVQ of a disk
  import    import what the terminals left on a disk into the attendance database
  report    show or export the imported clock records per employee and day
  watch     import every disk with terminal folders as it is mounted, until stopped
  sheet     show the attendance sheet: each day's status and each month's totals
  rules     export, check or import the attendance rules (shifts, rest days, holidays, leave)
  day       explain one employee's day of the attendance sheet
  punch     enter, list or withdraw punches entered by hand (corrections)
  leave     enter, list or withdraw leave
  overtime  approve overtime, list or withdraw approvals
  roster    plan an employee's day (排班) over the assignments, show the plans, read them back
  balance   show each employee's 调休 and annual-leave balances of a year, explained
  department  list, add, change or remove the departments kept here
  employee  list or change the employees, show their changes, read an employee file (花名册)

Run 'kvq COMMAND --help' for the options of a command, 'kvq --version' for the version.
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
  overtime  审批加班,列出或撤销审批
  roster    排定员工某天的班次(排班),优先于排班规则;显示排班,读回排班
  balance   显示每位员工一年的调休和年假余额,并逐项解释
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
        <source>Shows each employee's two balances of a year: 调休 in minutes (carried in, earned from overtime by
kind, used, expired, left) and annual leave in days (years of work, the year's entitlement, carried
over, used, lapsed, left). They are counted from the computed days (a locked month's as stored) from
the rules' balancesFrom, or 1 January of the earliest clock record's year. Leave beyond a balance is
taken all the same: the balance is shown below zero and marked overdrawn.</source>
        <translation>显示每位员工一年的两项余额:调休以分钟计(结转、按加班类别计入、已用、过期、余额),年假以天计(工龄、
本年应享、结转、已用、作废、余额)。它们根据计算出的各天(已锁定月份按锁定时保存的结果)计算,从规则的
balancesFrom 起,没有时从最早打卡记录那一年的1月1日起。超出余额的假照样休:余额显示为负数并标为透支。</translation>
    </message>
    <message>
        <source>Exit status: 0 done, 1 the database or the output failed or no rules are stored (a message says
which), 2 usage error.</source>
        <translation>退出状态:0 完成,1 数据库或输出失败或没有保存规则(有消息说明),2 用法错误。</translation>
    </message>
    <message>
        <source>The year to its end, as yyyy (default: this year).</source>
        <translation>到年底的一年,格式 yyyy(默认:今年)。</translation>
    </message>
    <message>
        <source>The year up to this month's end, as yyyy-MM (in place of --year).</source>
        <translation>截至这个月底的一年,格式 yyyy-MM(代替 --year)。</translation>
    </message>
    <message>
        <source>After each employee, every day that earned, used, expired or lapsed, in order.</source>
        <translation>在每位员工之后按顺序列出每个计入、使用、过期或作废的日子。</translation>
    </message>
    <message>
        <source>Write into FILE, replaced whole only when the balances are complete (default: standard output).</source>
        <translation>写入文件,只在余额完整时整个替换(默认:标准输出)。</translation>
    </message>
    <message>
        <source>give either --year YYYY or --month YYYY-MM, not both.</source>
        <translation>请给出 --year YYYY 或 --month YYYY-MM,不要同时给出。</translation>
    </message>
    <message>
        <source>--year must be a year as yyyy, not '%1'.</source>
        <translation>--year 必须是 yyyy 形式的年份,而不是“%1”。</translation>
    </message>
    <message>
        <source>kvq balance: no rules are stored; import a rules file with 'kvq rules import FILE' first.</source>
        <translation>kvq balance: 没有保存规则;请先用“kvq rules import 文件”导入规则文件。</translation>
    </message>
    <message>
        <source>kvq balance: the database failed, so the balances in %1 are incomplete: %2</source>
        <translation>kvq balance: 数据库出错,%1 中的余额不完整: %2</translation>
    </message>
    <message>
        <source>kvq balance: the balances are counted from %1, more than %2 years before %3; set a later balancesFrom in the rules.</source>
        <translation>kvq balance: 余额从 %1 起计算,比 %3 早 %2 年以上;请在规则中设置较晚的 balancesFrom。</translation>
    </message>
    <message>
        <source>kvq balance: cannot write %1: %2</source>
        <translation>kvq balance: 无法写入 %1: %2</translation>
    </message>
    <message>
        <source>kvq balance: %1 is locked; its days are counted as stored then.</source>
        <translation>kvq balance: %1 已锁定;其各天按锁定时保存的结果计算。</translation>
    </message>
    <message>
        <source>the database failed: %1</source>
        <translation>数据库出错: %1</translation>
    </message>
    <message>
        <source>Exit status: 0 done, 1 the database or a file failed, 2 usage error, a rules file with errors, or refused (rules that change periodStartDay while months are locked).</source>
        <translation>退出状态:0 完成,1 数据库或文件出错,2 用法错误、规则文件有错误,或被拒绝(在有月份锁定时修改 periodStartDay 的规则)。</translation>
    </message>
    <message>
        <source>kvq rules: the pay periods cannot start on day %1 while months are locked (%2): their stored days are of the periods as they are. Unlock them first; the rules stay as they were.</source>
        <translation>kvq rules: 有月份已锁定(%2)时,工资周期不能改为从 %1 日开始:它们保存的各天属于现在的周期。请先解除锁定;规则保持原样。</translation>
    </message>
    <message>
        <source>The month, as yyyy-MM: the pay period of that name by the rules (periodStartDay).</source>
        <translation>月份,格式 yyyy-MM:规则(periodStartDay)中这个名称的工资周期。</translation>
    </message>
    <message>
        <source>%1 (%2 to %3)</source>
        <translation>%1 (%2 至 %3)</translation>
    </message>
    <message>
        <source>kvq sheet: the database failed: %1</source>
        <translation>kvq sheet: 数据库出错: %1</translation>
    </message>
    <message>
        <source>text (default), csv (Chinese titles), json (the stable interface) or xlsx (the csv columns in a workbook).</source>
        <translation>text(默认)、csv(中文标题)、json(稳定接口)或 xlsx(csv 的各列写成工作簿)。</translation>
    </message>
    <message>
        <source>调休 left after the day: %1 min, overdrawn</source>
        <translation>当天之后调休余额 %1 分钟,已透支</translation>
    </message>
    <message>
        <source>调休 left after the day: %1 min</source>
        <translation>当天之后调休余额 %1 分钟</translation>
    </message>
    <message>
        <source>annual leave left after the day: %1 days, overdrawn</source>
        <translation>当天之后年假余额 %1 天,已透支</translation>
    </message>
    <message>
        <source>annual leave left after the day: %1 days</source>
        <translation>当天之后年假余额 %1 天</translation>
    </message>
    <message>
        <source>kvq balance: the balances of %1 through %2, counted from %3.</source>
        <translation>kvq balance: %1年截至 %2 的余额,自 %3 起算。</translation>
    </message>
</context>
</TS>