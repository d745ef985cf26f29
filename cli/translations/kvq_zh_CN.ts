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
</context>
</TS>
