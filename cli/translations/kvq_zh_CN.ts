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
</context>
</TS>
