#!/usr/bin/env bash
# Drives the real windows of tolvane, Vardel, the report window and 考勤统计
# on a virtual X screen (Xvfb, 1366x768) with a window manager (openbox), as
# an office clerk would: choose the disk, compose, import the sample disk,
# cancel a long import, open the report, sort it, save it as CSV; in 考勤统计
# a first setup through its rules menu (a shift with its defaults, an
# assignment from the month shown, a second shift and a rotation of both in
# the shifts editor's 轮班), then the sample's rules, 只看异常 with the
# days scrolled, a day, a correction, in 排班 a week painted by drag and
# cleared, through its 员工 menu an employee added and marked as left (the
# days after it 未在职), the lock, the XLSX workbook
# (printed to PDF by LibreOffice) and the PDF. Checks what the programs wrote (files on
# the disk copy, database rows, the CSV file, the rules, the days as kvq
# computes them, the workbook's print setup) and keeps a screenshot of each
# step in build/walkthrough/. Controls are reached by keyboard focus and
# shortcuts, windows by their titles.
# Needs a build (scripts/setup.sh); BUILD_DIR picks another build folder,
# WALKTHROUGH_DOCS=1 puts its pictures of the windows into docs/images.
# Exit status 1 names the step that failed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$(cd "${BUILD_DIR:-build}" && pwd)
shots=$build/walkthrough
records=${WALKTHROUGH_RECORDS:-4000000}

cmake --build "$build" --target tolvane Vardel Attendance kvq make_record_disk screengrab >/dev/null

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  cp "$work"/*.log "$build/walkthrough/" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

step=start
fail() {
  echo "gui-walkthrough: step '$step' failed: $*" >&2
  exit 1
}

# A private X screen and home: no settings of this user, no language file.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME" "$shots"
rm -f "$shots"/*.png
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start"
export DISPLAY=:$(head -n 1 "$work/display")
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 0.5
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8

# A portable program folder: the programs keep their database beside them.
program=$work/program
mkdir -p "$program"
cp "$build/bin/tolvane" "$build/bin/Vardel" "$program/"
disk=$work/disk
cp -r sample/disk "$disk"
database=$program/Clockbook.mdb

shot=0
# Saves the screen as it settles into build/walkthrough/NN-NAME.png.
# SECONDS 0 saves it at once, for a window that keeps changing.
screenshot() {
  shot=$((shot + 1))
  "$build/tools/screengrab" "$shots/$(printf %02d "$shot")-$1.png" "${2:-10}" >/dev/null 2>&1 || fail "no screenshot of $1"
}

# Waits (at most SECONDS) for a window named NAME; prints its id. Searched
# again and again: a search fails when a window goes while it looks.
window() {
  local tries=$((${2:-20} * 10)) id
  while ((tries-- > 0)); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [[ -n $id ]] && echo "$id" && return
    sleep 0.1
  done
}

# Waits (at most SECONDS) until no window is named NAME.
gone() {
  local tries=$((${2:-20} * 10))
  while ((tries-- > 0)); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

type_text() { xdotool type --delay 5 -- "$1"; }
key() { xdotool key --delay 40 "$@"; }

rows() { sqlite3 "$database" "SELECT COUNT(*) FROM Checkinout" 2>/dev/null || echo 0; }

# Waits (at most SECONDS) until CONDITION (a shell command) holds.
until_true() {
  local tries=$(($1 * 10))
  shift
  while ((tries-- > 0)); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}

# Starts PROGRAM from the program folder and waits for its window TITLE,
# activated; sets started (the window) and started_pid.
start() {
  "$program/$1" >>"$work/$1.log" 2>&1 &
  started_pid=$!
  pids+=("$started_pid")
  started=$(window "$2")
  [[ -n $started ]] || fail "no window $2"
  xdotool windowactivate --sync "$started"
}

# --- The composer: choose the disk, tick records and employees, OK. --------
step="composer starts"
start tolvane "U盘模块 命令下载工具"
composer=$started
screenshot composer

step="composer: choose the disk and compose"
# The drive box has the focus first; then Tab goes through the buttons beside
# it, the login password and the check boxes in their order.
key ctrl+a
type_text "$disk/"
key Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space   # 从考勤机下载考勤信息
key Tab Down                                              # 新记录
key Tab space                                             # 从考勤机下载员工资料
screenshot composer-ticked
# OK, then a replace question (yes to all) and the message after the write.
compose() {
  key Return
  for _ in 1 2 3; do
    box=$(window tolvane 3)
    [[ -n $box ]] || break
    screenshot "composer-message${1:-}"
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    key alt+a
    sleep 0.3
    xdotool search --onlyvisible --name '^tolvane$' >/dev/null 2>&1 && key Return
    gone tolvane 5 || fail "a message box stays open"
  done
}
compose
command=$disk/KVQ/COMMAND.kvq
[[ -f $command ]] || fail "no $command"
grep -q '(ID,kqnewdata)' "$command" || fail "COMMAND.kvq lacks the records download"
grep -q '(ID,ygdata)' "$command" || fail "COMMAND.kvq lacks the employee download"

step="composer: the clock correction's slider"
# Its check box, then the small "v" button right of the field: the slider
# opens under the button, a window of its own 200 pixels wide, and follows
# the mouse; a click sets the position and closes it. Where the dialog's
# font puts them (the dialog is laid out in dialog units).
xdotool windowactivate --sync "$composer"
xdotool mousemove --window "$composer" 26 228 click 1
xdotool mousemove --window "$composer" 409 223 click 1
# The slider: a window of the program 200 pixels wide (it has no title of
# its own to search by).
slider() {
  local id
  for id in $(xdotool search --onlyvisible --class '^tolvane$' 2>/dev/null); do
    [[ $(xwininfo -id "$id" | awk '/Width:/ { print $2 }') == 200 ]] && return 0
  done
  return 1
}
until_true 3 slider || fail "the v button opens no slider"
screenshot composer-slider
xdotool mousemove_relative -- -250 0  # past its left end: the least, -60
sleep 0.3
xdotool click 1
until_true 5 "! slider" || fail "the slider stays open after a click"
screenshot composer-slider-set
compose -again
# The terminal takes the correction in seconds plus 128: -60 is 68.
grep -q '(ID,setproof,68)' "$command" || fail "COMMAND.kvq lacks the clock correction set on the slider"

step="composer: About from the menu bar"
xdotool windowactivate --sync "$composer"
key F1
[[ -n $(window "关于 tolvane" 10) ]] || fail "F1 shows no About"
screenshot composer-about
key Return
gone "关于 tolvane" 5 || fail "About stays open"
key Escape
gone "U盘模块 命令下载工具" 10 || fail "the composer does not close"

# --- The importer: the sample disk. -----------------------------------------
step="importer starts"
start Vardel "U盘模块 数据存储工具"
importer=$started
screenshot importer

step="importer: import the sample disk"
key ctrl+a
type_text "$disk/"
key Return                    # Enter in the drive box: 处理
until_true 60 "[[ -f $disk/KVQ003/KQDATA.kvq.bak && -f $disk/KVQ000/KQNEDATA.kvq.bak ]]" \
  || fail "the record files were not imported and renamed"
sleep 1
stored=$(rows)
((stored > 0)) || fail "no rows in Checkinout"
screenshot importer-run

# --- The report: query, sort, save as CSV. ---------------------------------
step="report opens"
key ctrl+r
report=$(window "考勤报表" 10)
[[ -n $report ]] || fail "no report window"
# The importer's window is taken off the screen while the report's pictures
# are taken: its edge would show under the report.
xdotool windowunmap --sync "$importer"
xdotool windowactivate --sync "$report"
screenshot report

step="report: query the sample's days"
# The start date's year is selected; each date section moves on when full.
type_text 20060320
key Tab
type_text 20060321
key Return
sleep 1
screenshot report-shown

step="report: sort by a column"
# The header of the list lies below the date row and the line of dates held.
# The middle of 工号: the first click sorts up, the second down.
xdotool mousemove --window "$report" 22 76 click 1
sleep 0.5
xdotool mousemove --window "$report" 22 76 click 1
screenshot report-sorted

step="report: save as CSV"
# From the list, Tab reaches 打印..., PDF... and 保存CSV...
key Tab Tab Tab space
[[ -n $(timeout 10 bash -c 'until (( $(xdotool search --onlyvisible --name "^考勤报表\$" | wc -l) > 1 )); do sleep 0.1; done; echo up') ]] \
  || fail "no file dialog"
csv=$work/report.csv
key ctrl+a
type_text "$csv"
screenshot report-save
key Return
until_true 10 "[[ -s $csv ]]" || fail "no CSV file"
(($(wc -l <"$csv") >= 2)) || fail "the CSV file holds no rows"
key Escape
gone "考勤报表" 10 || fail "the report does not close"

step="importer closes"
xdotool windowmap --sync "$importer"
xdotool windowactivate --sync "$importer"
key Escape
gone "U盘模块 数据存储工具" 10 || fail "the importer does not close"

# --- Cancel a long import. --------------------------------------------------
step="long import: cancel"
"$build/bench/make_record_disk" "$work/long" "$records" >/dev/null
long=$work/long/disk/KVQ000/KQDATA.kvq
before=$(rows)
start Vardel "U盘模块 数据存储工具"
vardel=$started_pid
key ctrl+a
type_text "$work/long/disk/"
key Return
sleep 0.7
screenshot long-import 0
# 取消 lies at the window's bottom right corner.
eval "$(xdotool getwindowgeometry --shell "$started")"
xdotool mousemove --window "$started" $((WIDTH - 56)) $((HEIGHT - 35)) click 1
# It stops at the next safe point and the window stays, showing what was
# stopped; it settles once the run has ended.
screenshot long-import-cancelled 60
kill -0 "$vardel" 2>/dev/null || fail "the importer ended on cancel"
after=$(rows)
# Nothing is renamed with records that were not stored: the file in hand is
# either stored whole and renamed, or stays for the next run.
if [[ -f $long.bak ]]; then
  ((after - before == records)) || fail "KQDATA.kvq renamed with $((after - before)) of $records records stored"
else
  [[ -f $long ]] || fail "KQDATA.kvq is gone"
fi
kill "$vardel" 2>/dev/null || true

# The README's and the docs' pictures of these windows, on request.
if [[ ${WALKTHROUGH_DOCS:-} == 1 ]]; then
  cp "$shots/01-composer.png" docs/images/tolvane.png
  cp "$shots"/*-importer-run.png docs/images/vardel.png
  cp "$shots"/*-report-shown.png docs/images/report.png
fi
# --- 考勤统计: a first setup through its windows, as a new office does. ----
# No rules are stored yet. Another terminal's disk brings a month of checks of
# one punctual employee, 31: in before 08:00 and out after 18:00 on every
# weekday of the sample's month (the sample itself holds 31's 20th).
step="attendance: a month of one punctual employee's checks"
cp "$build/bin/Attendance" "$build/bin/kvq" "$program/"
punctual=()
for day in $(seq -w 1 31); do
  (($(date -d "2006-03-$day" +%u) <= 5)) && [[ $day != 20 ]] || continue
  punctual+=("(kqdata,000031,0603$day,075${day: -1}12,0)" "(kqdata,000031,0603$day,180${day: -1}40,1)")
done
mkdir -p "$work/month/KVQ001"
{ printf '(cmd,kqdata,ok,%d)\r\n' "${#punctual[@]}"; printf '%s\r\n' "${punctual[@]}"; } >"$work/month/KVQ001/KQDATA.kvq"
"$program/kvq" import --drive "$work/month/" >>"$work/kvq.log" 2>&1 || fail "kvq import of the month's checks failed"

step="attendance: start from the importer's menu, without rules"
start Vardel "U盘模块 数据存储工具"
importer_pid=$started_pid
key alt+v t
# No checks in the present month: it opens on the latest month with checks,
# and says that the database holds no rules yet.
attendance=$(window "考勤统计 - 2006年3月" 30)
[[ -n $attendance ]] || fail "the importer's menu started no 考勤统计 on March 2006"
kill "$importer_pid" 2>/dev/null || true
box=$(window 考勤统计 20)
[[ -n $box ]] || fail "no word that the database holds no rules"
xdotool windowactivate --sync "$box"
screenshot attendance-no-rules
key Return
gone 考勤统计 5 || fail "the word about the rules stays open"

rules_hold() { "$program/kvq" rules export 2>/dev/null | /usr/bin/python3 -c "import json, sys; rules = json.load(sys.stdin); sys.exit(0 if $1 else 1)"; }

step="first setup: a shift with its defaults"
xdotool windowactivate --sync "$attendance"
key alt+r s
shifts=$(window 班次 10)
[[ -n $shifts ]] || fail "规则 → 班次 opens no shifts editor"
xdotool windowactivate --sync "$shifts"
# 添加 (Alt+A) gives the new shift's name the focus, selected; Enter is OK.
key alt+a
sleep 0.5
type_text day
screenshot first-setup-shift
key Return
gone 班次 10 || fail "the shifts editor does not close on Enter"
rules_hold "[(s['name'], s['start'], s['end'], s['checkInOpens'], s['checkOutCloses']) for s in rules['shifts']] == [('day', '09:00', '18:00', 120, 240)]" \
  || fail "the stored shift is not day, 09:00 to 18:00, its window 120 and 240 minutes"

step="first setup: an assignment from the month shown"
key alt+r a
assignments=$(window 排班 10)
[[ -n $assignments ]] || fail "规则 → 排班 opens no assignments editor"
xdotool windowactivate --sync "$assignments"
key alt+a
sleep 0.5
# 员工 (Alt+E) is chosen, and Tab goes on to the employee box.
key alt+e
sleep 0.3
key Tab
type_text 31
screenshot first-setup-assignment
key Return
gone 排班 10 || fail "the assignments editor does not close on Enter"
rules_hold "[(a.get('employee'), a['shift'], a['from'], a['to'], a['restDays']) for a in rules['assignments']] == [('31', 'day', '2006-03-01', None, ['sat', 'sun'])]" \
  || fail "the stored assignment is not 31's day shift from 2006-03-01 on, resting sat and sun"

# --- The shifts editor's 轮班: a second shift, and a rotation of both. ------
# Through the keyboard, each control by its key: 添加 (Alt+A) a shift named
# night from 22:00 to 06:00; 轮班 (Alt+T), 添加轮班 (Alt+N) named crew-A;
# six days by 添加一天 (Alt+I), each a copy of the one before, the third and
# the fifth changed in 这天的班次 (Alt+H) to the next choice (night, then 休).
step="rules: a rotation in the shifts editor"
xdotool windowactivate --sync "$attendance"
key alt+r s
shifts=$(window 班次 10)
[[ -n $shifts ]] || fail "规则 → 班次 opens no shifts editor"
xdotool windowactivate --sync "$shifts"
key alt+a
sleep 0.5
type_text night
key Tab
# A time box goes on to the minutes once the hour is typed.
type_text 22
key Tab
type_text 06
key alt+t
sleep 0.3
key alt+n
sleep 0.5
type_text crew-A
for change in no no yes no yes no; do
  key alt+i
  sleep 0.3
  if [[ $change == yes ]]; then
    key alt+h Down
  fi
done
sleep 0.5
screenshot rules-rotation
key alt+h Return
gone 班次 10 || fail "the shifts editor does not close on Enter"
rules_hold "[(r['name'], r['days']) for r in rules['rotations']] == [('crew-A', ['day', 'day', 'night', 'night', None, None])] and [(s['name'], s['start'], s['end']) for s in rules['shifts']] == [('day', '09:00', '18:00'), ('night', '22:00', '06:00')]" \
  || fail "the stored rotation is not crew-A of day, day, night, night and two rest days, night 22:00 to 06:00: $("$program/kvq" rules export 2>&1 | tr -d '\n')"
if [[ ${WALKTHROUGH_DOCS:-} == 1 ]]; then
  cp "$shots"/*-rules-rotation.png docs/images/editors-rotation.png
fi

step="first setup: the punctual employee's month is √"
"$program/kvq" sheet --month 2006-03 --employee 31 --daily --format json 2>/dev/null | /usr/bin/python3 -c '
import datetime, json, sys
wrong = [day["date"] + " " + day["status"] for day in json.load(sys.stdin)
         if day["status"] != ("present" if datetime.date.fromisoformat(day["date"]).isoweekday() <= 5 else "rest")]
print(", ".join(wrong))
sys.exit(1 if wrong else 0)' >"$work/wrong-days" || fail "31's days are not √ and 休: $(cat "$work/wrong-days")"
# The others have no shift yet: the line over the grid names them, as kvq does.
no_shift=$("$program/kvq" sheet --month 2006-03 2>&1 >/dev/null | sed -n 's/^kvq sheet: employee \([0-9]*\) .* has no shift on .*/\1/p' | tr '\n' ' ')
[[ $no_shift == "1 2 15 23 " ]] || fail "kvq names '$no_shift' as without a shift, not 1 2 15 23"
sleep 1
screenshot first-setup-month

# --- 考勤统计: the sample's rules; a day, a correction, lock, XLSX, PDF. -----
step="attendance: the sample's rules, computed again"
"$program/kvq" rules import sample/rules.json >>"$work/kvq.log" 2>&1 || fail "kvq rules import failed"
# The reasons are typed in ASCII: xdotool types a Chinese character through
# a keymap change of its own, which the X server loses now and then. (The
# offscreen test enters Chinese reasons.)
sheet_status() { "$program/kvq" day "$1" "$2" --format json 2>/dev/null | sed -n 's/^ *"status": "\(.*\)",*$/\1/p'; }
[[ $(sheet_status 23 2006-03-21) == missing-out ]] || fail "23 on 2006-03-21 is not missing-out before the correction"
xdotool windowactivate --sync "$attendance"
key F5
sleep 1
screenshot attendance-month

step="attendance: 只看异常, the days scrolled right"
# 31 has no 迟, 早, 缺, 旷 or 半 day: the filter leaves the other four, and the
# keyboard stays in the grid, on the 1st. 38 columns on is 旷工天数, the eighth
# total: the grid shows the month's second half and the totals while 工号 and
# 姓名 stay.
key alt+a
sleep 0.5
for _ in $(seq 38); do key Right; done
sleep 0.5
screenshot attendance-problems
key alt+a
sleep 0.5

step="attendance: open a day"
# Ctrl+F finds employee 23 (the first row found), Enter goes back into the
# grid on its 1st; 20 days on is the 21st.
key ctrl+f
type_text 23
key Return
for _ in $(seq 20); do key Right; done
key Return
day=$(window "23 2006-03-21的考勤" 10)
[[ -n $day ]] || fail "no day dialog for 23 on 2006-03-21"
screenshot attendance-day

step="attendance: add a correction and see the cell change"
# The reason field has the focus; the time offered is the missing punch's.
type_text "forgot to punch out"
screenshot attendance-reason
key Return
until_true 10 "[[ \$(sheet_status 23 2006-03-21) == present ]]" || fail "the correction did not make the day present"
[[ $(sqlite3 "$database" "SELECT Reason FROM SheetCorrection WHERE Userid = '23'") == "forgot to punch out" ]] \
  || fail "the correction's reason is not stored as typed"
sleep 0.5
screenshot attendance-corrected
key Escape
gone "23 2006-03-21的考勤" 10 || fail "the day dialog does not close"
sleep 0.5
screenshot attendance-cell-changed

# --- 考勤统计: 排班, a week painted by drag, then cleared. ---------------------
# The grid shows 23 alone (the search above), and so does the roster view
# (Ctrl+R). 23 works 白班 Monday to Friday by its assignment; the brush 白班
# (key 2) is dragged across its week from Monday the 6th to Sunday the 12th:
# seven roster entries, and the Saturday is a working day missed. The cells
# are where the view's font puts them.
roster_days() {
  sqlite3 "$database" "SELECT group_concat(Day || ' ' || IFNULL(Shift, 'rest'), ',') FROM (SELECT Day, Shift FROM SheetRoster
                       WHERE Userid = '23' AND WithdrawnAt IS NULL ORDER BY Day)" 2>/dev/null
}
roster_week="2006-03-06 白班,2006-03-07 白班,2006-03-08 白班,2006-03-09 白班,2006-03-10 白班,2006-03-11 白班,2006-03-12 白班"
drag_week() {
  xdotool mousemove --window "$1" 313 137 mousedown 1 mousemove --window "$1" 400 137 mousemove --window "$1" 529 137 mouseup 1
}

step="roster: paint a week by drag"
[[ $(sheet_status 23 2006-03-11) == rest ]] || fail "23 on 2006-03-11 is not a rest day before the roster"
key ctrl+r
roster=$(window "排班 2006年3月" 10)
[[ -n $roster ]] || fail "Ctrl+R opens no roster view"
xdotool windowactivate --sync "$roster"
sleep 0.5
key 2
drag_week "$roster"
until_true 10 "[[ \$(roster_days) == '$roster_week' ]]" || fail "the drag stored '$(roster_days)', not 23's week of 白班"
sleep 0.5
screenshot roster-painted
key Escape
gone "排班 2006年3月" 10 || fail "the roster view does not close on Escape"
[[ $(sheet_status 23 2006-03-11) == absent ]] || fail "23 on 2006-03-11 is not a missed working day after the roster"
sleep 0.5
screenshot roster-grid-changed

step="roster: the week cleared"
# Only selecting (key 0), the same drag, then Delete: 清除排班 gives the days back to the assignment.
key ctrl+r
roster=$(window "排班 2006年3月" 10)
[[ -n $roster ]] || fail "Ctrl+R opens no roster view again"
xdotool windowactivate --sync "$roster"
sleep 0.5
key 0
drag_week "$roster"
[[ $(roster_days) == "$roster_week" ]] || fail "a drag that only selects changed the roster to '$(roster_days)'"
key Delete
until_true 10 "[[ -z \$(roster_days) ]]" || fail "清除排班 left '$(roster_days)'"
key Escape
gone "排班 2006年3月" 10 || fail "the roster view does not close"
[[ $(sheet_status 23 2006-03-11) == rest ]] || fail "23 on 2006-03-11 is not a rest day again after 清除排班"

# --- 考勤统计: the 员工 menu; 23 added, then leaving on the 21st. ---------
# 23 punches but no terminal sent its employee data: the grid shows it
# without a name and the employee list lacks it.
staff_hold() {
  local expression=$1
  shift
  "$program/kvq" employee list "$@" --format json 2>/dev/null \
    | /usr/bin/python3 -c "import json, sys; employees = {e['employee']: e for e in json.load(sys.stdin)}; sys.exit(0 if $expression else 1)"
}

step="employees: add an employee from the 员工 menu"
staff_hold "'23' not in employees" --all || fail "kvq lists 23 before it is added"
key alt+e l
staff=$(window 员工 10)
[[ -n $staff ]] || fail "员工 → 员工列表 opens no employee list"
screenshot employees-list
# The search has the focus; Shift+Tab goes back round to the last button
# (关闭) and on to 新增员工, the first.
key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
[[ -n $(window 新增员工 10) ]] || fail "新增员工 opens no employee dialog"
type_text 23
key Tab
type_text "Zhao Liu"
screenshot employee-add
key Return
gone 新增员工 10 || fail "the employee dialog does not close on Enter"
staff_hold "employees['23']['name'] == 'Zhao Liu' and employees['23']['left'] is None" \
  || fail "kvq does not list 23 as Zhao Liu, still employed"

step="employees: 23 leaves on the 21st"
# The focus is back on 新增员工: six Tabs round to the search, which keeps
# 23 alone; three more into the list, on its row; three on is 离职....
key Tab Tab Tab Tab Tab Tab
type_text 23
key Tab Tab Tab Tab Tab Tab space
[[ -n $(window 离职 10) ]] || fail "离职... asks no leaving date"
# Today is offered, its year selected; each section moves on when full.
type_text 20060321
screenshot employee-leaving
key Return
gone 离职 10 || fail "the leaving date's question does not close on Enter"
staff_hold "employees['23']['left'] == '2006-03-21'" --all || fail "kvq does not list 23 as left on 2006-03-21"
staff_hold "'23' not in employees" || fail "kvq lists 23, who has left, without --all"
# The list no longer shows 23 either, until 显示已离职 (six Tabs on from 离职...).
key Tab Tab Tab Tab Tab Tab space
sleep 0.5
screenshot employees-left

step="employees: the grid after the list closes"
# Closing the list computes the month again: the grid names 23, and the days
# after the 21st are 未在职 (the leaving day itself is still employed).
key Escape
gone 员工 10 || fail "the employee list does not close"
"$program/kvq" sheet --month 2006-03 --employee 23 --daily --format json 2>/dev/null | /usr/bin/python3 -c '
import json, sys
wrong = [day["date"] + " " + day["name"] + " " + day["status"] for day in json.load(sys.stdin)
         if day["name"] != "Zhao Liu" or (day["status"] == "not-employed") != (day["date"] > "2006-03-21")]
print(", ".join(wrong))
sys.exit(1 if wrong else 0)' >"$work/wrong-days" || fail "23's days are not Zhao Liu's, not-employed after the 21st only: $(cat "$work/wrong-days")"
sleep 1
screenshot employees-grid

step="attendance: lock the month"
key ctrl+l
[[ -n $(window "锁定2006-03" 10) ]] || fail "no question for the lock's reason"
type_text "sent to payroll"
key Return
# Window names are matched as regular expressions.
locked_title='考勤统计 - 2006年3月\(已锁定\)'
locked=$(window "$locked_title" 30)
[[ -n $locked ]] || fail "the window does not show the month locked"
"$program/kvq" sheet --month 2006-03 2>&1 >/dev/null | grep -q '2006-03 is locked' || fail "kvq does not see 2006-03 locked"
[[ $(sqlite3 "$database" "SELECT Reason FROM SheetLockLog WHERE Month = '2006-03' AND Locked = 1") == "sent to payroll" ]] \
  || fail "the lock's reason is not stored as typed"
sleep 0.5
screenshot attendance-locked

# Saves through the file dialog that opens over the window, titled with what
# it does (导出XLSX, 输出PDF): the path typed into its name field.
save_as() {
  local title=$1 path=$2
  [[ -n $(window "$title" 10) ]] || fail "no file dialog $title"
  key ctrl+a
  type_text "$path"
  screenshot "$3"
  key Return
}

step="attendance: export XLSX"
# Every employee again: the search emptied.
key ctrl+f BackSpace Return
xlsx=$work/attendance.xlsx
key ctrl+e
save_as 导出XLSX "$xlsx" attendance-export
until_true 30 "[[ -s $xlsx ]]" || fail "no XLSX file"
/usr/bin/python3 -c "import openpyxl, sys; book = openpyxl.load_workbook(sys.argv[1]); sys.exit(0 if '2006-03' in book.sheetnames else 1)" "$xlsx" \
  || fail "the XLSX file holds no grid of 2006-03"

# Keeps the first page of the PDF file PDF as the next picture, NAME, at DPI
# (100 unless given).
first_page() {
  local pages
  pages=$(pdfinfo "$1" | sed -n 's/^Pages: *//p')
  ((pages >= 1)) || fail "$1 holds no page"
  shot=$((shot + 1))
  pdftoppm -r "${3:-100}" -png -singlefile -f 1 -l 1 "$1" "$shots/$(printf %02d "$shot")-$2"
}

step="attendance: the workbook printed"
# Every sheet is set up for payroll's printer: A4 landscape, one page wide,
# the title rows and 工号/姓名 on every page. LibreOffice prints it to PDF.
/usr/bin/python3 - "$xlsx" >"$work/print-setup" <<'EOF' || fail "$(cat "$work/print-setup")"
import openpyxl, sys
book = openpyxl.load_workbook(sys.argv[1])
wrong = []
for sheet in book.worksheets:
    setup = sheet.page_setup
    fit = sheet.sheet_properties.pageSetUpPr
    # One page wide is the file format's default, written as nothing.
    found = (setup.orientation, setup.paperSize, bool(fit and fit.fitToPage), setup.fitToWidth or 1, setup.fitToHeight,
             (sheet.print_title_cols or "").replace("$", ""), (sheet.print_title_rows or "").replace("$", "").startswith("1:"))
    if found != ("landscape", 9, True, 1, 0, "A:B", True):
        wrong.append(f"{sheet.title}: orientation, paper, fit, wide, tall, title columns, title rows {found}")
print("; ".join(wrong))
sys.exit(1 if wrong else 0)
EOF
command -v libreoffice >/dev/null || fail "no libreoffice (scripts/setup.sh installs libreoffice-calc)"
libreoffice --headless --convert-to pdf --outdir "$work/printed" "$xlsx" >>"$work/libreoffice.log" 2>&1 \
  || fail "LibreOffice did not print the workbook"
printed=$work/printed/attendance.pdf
# Fitted to the page's width, the month's 31 days print small: at 150 dpi
# they stay readable.
first_page "$printed" attendance-xlsx-page1 150
pdfinfo -f 1 -l 9999 "$printed" | awk '/^Page .* size:/ { if ($4 <= $6) bad = 1 } END { exit bad }' \
  || fail "a page of the printed workbook is not landscape"

step="attendance: print to PDF"
pdf=$work/attendance.pdf
key ctrl+shift+p
save_as 输出PDF "$pdf" attendance-pdf-save
until_true 30 "[[ -s $pdf ]]" || fail "no PDF file"
first_page "$pdf" attendance-pdf-page1

step="attendance: the balances"
# The sample's rules with its overtime banked as 调休: the grid ends with
# 调休余额 and 年假余额 (Ctrl+F and Enter go back into the grid, End to the
# last column), and Ctrl+B opens 假期余额; Tab goes from the year into the
# table, and four rows down is 31, whose banked overtime is explained below.
/usr/bin/python3 -c '
import json, sys
rules = json.load(open(sys.argv[1], encoding="utf-8"))
rules["compTime"] = {"weekday": "comp", "rest": "comp", "holiday": "comp"}
json.dump(rules, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)' sample/rules.json "$work/banked-rules.json"
"$program/kvq" rules import "$work/banked-rules.json" >>"$work/kvq.log" 2>&1 || fail "kvq rules import of the banked rules failed"
"$program/kvq" balance --year 2006 --format json 2>/dev/null | /usr/bin/python3 -c '
import json, sys
sys.exit(0 if any(e["comp"]["left"] > 0 for e in json.load(sys.stdin)) else 1)' || fail "kvq balance banks no overtime of the sample"
key F5
sleep 3
key ctrl+f Return End
sleep 0.5
screenshot attendance-balance-columns
key ctrl+b
[[ -n $(window 假期余额 10) ]] || fail "Ctrl+B opens no 假期余额"
sleep 3
key Tab Down Down Down Down
sleep 0.5
screenshot attendance-balances
key Escape
gone 假期余额 10 || fail "假期余额 does not close"
step="rules: 假别与余额 by keyboard"
# Kinds and balances as an office sets them, then 规则 → 假别与余额 (Alt+R, K):
# the first kind is shown, the balances below.
/usr/bin/python3 -c '
import json, sys
rules = json.load(open(sys.argv[1], encoding="utf-8"))
rules["leaveKinds"] = [{"name": "出差", "counts": "attended"}, {"name": "事假", "counts": "unpaid"},
                       {"name": "调休", "counts": "paid", "balance": "comp"}, {"name": "年假", "counts": "paid", "balance": "annual"}]
rules.update({"compTime": {"weekday": "pay", "rest": "comp", "holiday": "pay"}, "compExpiresDays": 180,
              "annualCarryOver": 5, "annualCarryOverUntil": "03-31"})
json.dump(rules, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)' sample/rules.json "$work/kinds-rules.json"
"$program/kvq" rules import "$work/kinds-rules.json" >>"$work/kvq.log" 2>&1 || fail "kvq rules import of the leave kinds failed"
xdotool windowactivate --sync "$locked"
key alt+r k
[[ -n $(window 假别与余额 10) ]] || fail "规则 → 假别与余额 opens no editor"
sleep 0.5
screenshot rules-leave-kinds
key Escape
gone 假别与余额 10 || fail "假别与余额 does not close on Escape"
if [[ ${WALKTHROUGH_DOCS:-} == 1 ]]; then
  cp "$shots"/*-rules-leave-kinds.png docs/images/editors-leave-kinds.png
fi

xdotool windowactivate --sync "$locked"
key ctrl+q
gone "$locked_title" 10 || fail "考勤统计 does not close"
if [[ ${WALKTHROUGH_DOCS:-} == 1 ]]; then
  cp "$shots"/*-attendance-month.png docs/images/attendance.png
  cp "$shots"/*-attendance-corrected.png docs/images/attendance-day.png
  cp "$shots"/*-attendance-locked.png docs/images/attendance-locked.png
  cp "$shots"/*-attendance-pdf-page1.png docs/images/attendance-pdf.png
  cp "$shots"/*-attendance-problems.png docs/images/attendance-problems.png
  cp "$shots"/*-first-setup-month.png docs/images/attendance-first-setup.png
  cp "$shots"/*-attendance-xlsx-page1.png docs/images/attendance-xlsx.png
  cp "$shots"/*-employees-left.png docs/images/employees-list.png
  cp "$shots"/*-employee-leaving.png docs/images/employees-leaving.png
  cp "$shots"/*-employees-grid.png docs/images/employees-grid.png
  cp "$shots"/*-roster-painted.png docs/images/attendance-roster.png
  cp "$shots"/*-attendance-balances.png docs/images/attendance-balances.png
  cp "$shots"/*-attendance-balance-columns.png docs/images/attendance-balance-columns.png
fi

echo "gui-walkthrough: every step passed; screenshots in $shots"
