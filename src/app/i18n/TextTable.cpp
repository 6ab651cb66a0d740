/*
 * Keeps the UI texts in two compiled-in arrays, one Chinese and one English, and serves them by
 * key. The first call to chinese() or english() converts its array with load() and builds a
 * TextTable that stays for the rest of the program; forZh() picks between the two. Lookups go
 * through text() or textOr(), and the methods that take numbers or a DatabaseFailure look up a
 * text the same way and then fill in its placeholders. Filling works on a copy, so the stored
 * texts keep their placeholders for the next call.
 */
#include "i18n/TextTable.h"

#include <iterator>

namespace {

// One row of a table. Both pointers refer to string literals, which live as long as the program,
// so a row owns nothing and the arrays need no code to set them up or free them.
struct Entry {
    // Has to stay plain ASCII, since load() reads it as Latin-1, one character per byte. Lookups
    // match it exactly, case included. The keys "streakDays", "fishLine", "databaseOpenFailed",
    // "databaseReadFailed" and "achievementProgress" are also written as literals in the methods
    // below: renaming one only here would make its method get the bare key back, with no
    // placeholder left to fill.
    const char *key;
    // May hold placeholders such as {n}, which are ordinary characters to the table. A letter has
    // a meaning only within its key: {n} counts days in "streakDays" but characters in
    // "feedbackTooLong", and {m} is minutes in "fishLine" but the upper limit in
    // "feedbackTooLong".
    const char *text; // UTF-8
};

// Both tables hold the same keys in the same order; a test keeps them in step.
const Entry kChinese[] = {
    {"working", "工作中"},
    {"slacking", "摸鱼中"},
    {"languageSettings", "语言设置"},
    {"configSettings", "配置设置"},
    {"updateSettings", "更新设置"},
    {"appTitle", "Quillo计时器"},
    {"salary", "月薪"},
    {"workDays", "每月工作天数"},
    {"workHours", "每天工作时长"},
    {"saveConfig", "保存配置"},
    {"earnings", "收入"},
    {"avgHEarnings", "平均时薪"},
    {"workDuration", "工作时长"},
    {"fishDuration", "摸鱼时长"},
    {"todayEarnings", "今日收入"},
    {"todayAvgHEarnings", "今日平均时薪"},
    {"todayWorkDuration", "今日工作时长"},
    {"todayFishDuration", "今日摸鱼时长"},
    {"monthlyEarnings", "本月收入"},
    {"monthlyAvgHEarnings", "本月平均时薪"},
    {"monthlyWorkDuration", "本月工作时长"},
    {"monthlyFishDuration", "本月摸鱼时长"},
    {"dailySummary", "今日总结"},
    {"monthlySummary", "本月总结"},
    {"continueWork", "继续加班"},
    {"confirmOffWork", "确认下班"},
    {"settings", "设置"},
    {"home", "首页"},
    {"chinese", "中文"},
    {"english", "English"},
    {"workRecords", "工作记录"},
    {"workSummary", "工作总结"},
    {"checkingForUpdate", "正在检查更新"},
    {"updateNowButton", "立即更新"},
    {"noUpdateAvailable", "当前已是最新版本"},
    {"noWorkRecordData", "没有找到工作记录数据"},
    {"noMonthData", "没有找到当月数据"},
    {"alarmSettings", "闹钟设置"},
    {"clockInReminder", "上班前5分钟打卡提醒"},
    {"clockOutReminder", "下班打卡提醒"},
    {"workStartTime", "上班时间"},
    {"workEndTime", "下班时间"},
    {"kindTips", "温馨提示"},
    {"pickTime", "请选择时间"},
    {"cancel", "取消"},
    {"ok", "确定"},
    {"feedback", "意见反馈"},
    {"inputFeedbackContent", "请输入反馈内容"},
    {"submit", "提交"},
    {"clear", "清空"},
    {"sendMailFail", "无法打开邮件客户端, 请自行联系 "},
    {"updateCheckFailed", "检查更新失败"},
    {"newVersionFound", "发现新版本"},
    {"whatsNew", "更新内容"},
    {"later", "稍后"},
    {"version", "版本"},
    {"fileSize", "文件大小"},
    {"downloadingUpdate", "正在下载更新"},
    {"downloadFailed", "下载失败"},
    {"updateFailed", "更新失败"},
    // feedback length, alerts
    {"feedbackTooLong", "反馈内容过长，无法通过邮件发送：共 {n} 个字符，最多 {m} 个"},
    {"offWorkReminderBody", "还有 {n} 分钟下班，今天已经赚了不少"},
    {"goalAlertTitle", "今日目标达成 🎉"},
    {"goalAlertBody", "今天已赚 ¥{amount}，超额完成任务！"},
    {"alreadyOffWork", "已下班"},
    {"waitingForWork", "等待上班"},
    {"setGoal", "设置收入目标"},
    {"goalHint", "输入今日收入目标（元），达成时会提醒"},
    {"fishBill", "摸鱼对账单"},
    {"fishBillDesc", "今日摸鱼时长折算的收入与等价物"},
    {"fishEarnings", "摸鱼收入"},
    {"equivalent", "等价物换算"},
    {"milkTea", "杯奶茶"},
    {"movieTicket", "张电影票"},
    {"coffee", "杯咖啡"},
    {"hoursUnit", "小时"},
    {"minutesUnit", "分钟"},
    {"shareCard", "分享战绩"},
    {"shareCardTitle", "今日搞钱战绩"},
    {"shareCardHint", "长按战绩卡保存分享"},
    {"fishRatio", "摸鱼占比"},
    {"workRatio", "工作占比"},
    {"streakDays", "🔥 已连续使用 {n} 天，坚持就是搞钱！"},
    {"privacyMode", "隐私模式"},
    {"privacyModeDesc", "隐藏首页真实收入，防同事看到"},
    {"notifications", "通知提醒"},
    {"notificationsDesc", "下班前 30 分钟、目标达成、成就解锁提醒"},
    {"achievements", "成就徽章"},
    {"achievementProgress", "已解锁 {a} / {b}"},
    {"rateApp", "给个好评"},
    {"rateLater", "商店上架后可评分，感谢支持！"},
    {"achFirstUse", "首次打卡"},
    {"achFirstUseDesc", "第一次使用Quillo计时器"},
    {"achStreak3", "连续 3 天"},
    {"achStreak3Desc", "连续使用 3 天，习惯养成中"},
    {"achStreak7", "连续 7 天"},
    {"achStreak7Desc", "坚持一周，摸鱼有道"},
    {"achStreak30", "连续 30 天"},
    {"achStreak30Desc", "月满贯，搞钱达人"},
    {"achFish10h", "摸鱼 10 小时"},
    {"achFish10hDesc", "本月累计摸鱼满 10 小时"},
    {"achGoalFirst", "首次达成目标"},
    {"achGoalFirstDesc", "第一次完成今日收入目标"},
    {"achShareFirst", "首次分享"},
    {"achShareFirstDesc", "第一次分享战绩卡"},
    {"todayEarned", "今日已赚"},
    {"focusWork", "专注工作"},
    {"startFish", "开始摸鱼"},
    {"untilOffWork", "距离下班还有"},
    {"fishLine", "摸鱼 {m} 分钟 · 占比 {p}%"},
    {"weeklyEarnings", "本周累计"},
    {"fishEquivalent", "摸鱼等效"},
    {"hourlyWage", "时薪"},
    {"workedFor", "已工作"},
    {"statusIdle", "待开始"},
    {"earlyOffWork", "下班结算"},
    {"todayGoalShort", "今日目标"},
    {"dataSection", "数据与目标"},
    {"prefSection", "偏好设置"},
    {"aboutSection", "关于"},
    {"todaySummary", "今日数据"},
    {"loadFailed", "无法读取数据文件"},
    {"databaseOpenFailed", "无法打开数据库 {f}：{e}"},
    {"databaseReadFailed", "无法读取数据库 {f}：{e}"},
    {"readOnlyLedger", "数据文件只读：本次的记录不会被保存"},
    {"configUnusable", "已保存的配置无效：请在“设置 → 配置设置”中保存有效的配置后再开始计时"},
    {"newerLedger", "此数据文件由更新版本的 Quillo（版本 {n}）写入：不会保存任何记录"},
    {"salaryInvalid", "月薪需大于 0，且不超过 1,000,000,000"},
    {"workDaysInvalid", "每月工作天数需在 1 到 31 之间"},
    {"workHoursInvalid", "每天工作时长需在 1 到 24 小时之间"},
    {"workEndInvalid", "下班时间需晚于上班时间"},
    {"workStartInvalid", "请选择上班时间"},
    {"storedSalaryInvalid", "保存的月薪无效：{value}"},
    {"storedWorkDaysInvalid", "保存的每月工作天数无效：{value}"},
    {"storedWorkHoursInvalid", "保存的每天工作时长无效：{value}"},
    {"storedWorkStartInvalid", "保存的上班时间无效：{value}"},
    {"storedWorkEndInvalid", "保存的下班时间无效：{value}"},
    {"configNotSaved", "配置未能写入数据文件"},
    // Desktop: tray, compact view, keyboard, start at login, CSV export
    {"exportCsv", "导出 CSV"},
    {"exportCsvSaved", "已导出到 {path}"},
    {"exportCsvSavedBoth", "已导出到 {path}，时段导出到 {intervals}"},
    {"exportCsvFailed", "导出失败，无法写入 {path}：{reason}"},
    {"exportCsvNothing", "还没有可导出的记录"},
    {"saveFile", "保存"},
    {"hourWheel", "小时"},
    {"minuteWheel", "分钟"},
    {"tabBar", "主导航"},
    {"badgeLocked", "未解锁"},
    {"badgeUnlocked", "已解锁"},
    {"replaceFile", "替换"},
    {"replaceFileQuestion", "“{name}”已存在，要替换吗？"},
    {"exportCsvReadFailed", "导出失败：无法读取数据文件"},
    {"exportCsvNotLocal", "只能保存到本机的文件"},
    {"closeToTray", "关闭时保留在托盘"},
    {"closeToTrayDesc", "关闭窗口后继续在托盘中计时"},
    {"closeToTrayNotice", "Quillo 仍在托盘中计时。要退出，请在托盘菜单中选择“退出”。"},
    {"awayDetection", "离开检测"},
    {"awayDetectionDesc", "多久没有键盘或鼠标输入算作离开"},
    {"awayUnavailable", "此桌面不支持"},
    {"awayOff", "关闭"},
    {"awayMinutesChoice", "{minutes} 分钟"},
    {"awayTitle", "你离开了"},
    {"awayBody", "{duration}，自 {time} 起"},
    {"awayClosedTitle", "Quillo 已关闭"},
    {"awayClosedClockOut", "按关闭时下班"},
    {"awayAsleepTitle", "电脑处于睡眠状态"},
    {"awayAsleepClockOut", "按睡眠时下班"},
    {"forgottenTitle", "你昨天没有下班打卡"},
    {"forgottenBody", "下班时间 {end} 之后又计了 {duration}"},
    {"forgottenKeep", "保留到 {time}"},
    {"forgottenClockOut", "按 {end} 下班"},
    {"awayKeep", "算作工作"},
    {"awaySlacking", "算作摸鱼"},
    {"awayClockOut", "按离开时下班"},
    {"awayAlertBody", "你离开了 {minutes} 分钟：打开 Quillo 来决定"},
    {"startAtLogin", "登录时启动"},
    {"startAtLoginDesc", "登录后在托盘中启动，没有托盘时最小化"},
    {"startAtLoginFailed", "无法更改登录时启动：{reason}"},
    {"trayShowWindow", "显示窗口"},
    {"trayQuit", "退出"},
    {"quitTitle", "退出 Quillo？"},
    {"quitBody", "退出后今天仍在计时。下次启动时，Quillo 会问你关闭的这段时间算什么。"},
    {"quitClockOut", "下班并退出"},
    {"quitKeepCounting", "退出（继续计时）"},
    {"compactViewShow", "打开小窗"},
    {"compactViewHide", "关闭小窗"},
    {"compactViewNotAbove", "此桌面无法让小窗置顶，它是一个普通的小窗口"},
    {"shortcutHint", "{text}（{key}）"},
    // The recovery screen, and a save that fails
    {"recoveryTitle", "无法使用你的数据文件"},
    {"recoveryFile", "文件：{f}"},
    {"recoveryDamaged", "文件已损坏，Quillo 已停止向其中写入。"},
    {"recoveryNotDatabase", "它不是数据库文件：可能被截断或被覆盖。"},
    {"recoveryForeign", "它是其他程序的文件。"},
    {"recoveryUnreadable", "无法读取该文件。"},
    {"recoveryValues", "其中有 Quillo 无法读取的数据。"},
    {"recoveryFolder", "数据文件夹 {f} 无法使用：它不是 Quillo 可以写入的文件夹。请把 "
                       "QUILLO_DATA_DIR 设为一个文件夹，或移除它。"},
    {"recoveryRestore", "恢复 {date} 的备份"},
    {"recoveryBackupDetail", "最后一天 {last} · {days} 天 · {money} · 工作 {work} · 摸鱼 {fish}"},
    {"recoveryNoBackup", "没有可以恢复的备份。"},
    {"recoveryStartNew", "新建数据文件"},
    {"recoveryStartNewDetail", "原文件会保留为 {name}"},
    {"recoveryQuit", "退出"},
    {"recoveryFailed", "无法更改文件：{e}"},
    {"saveFailingDiskFull", "你的工作没有被保存：磁盘已满"},
    {"saveFailing", "你的工作没有被保存：无法写入数据文件"},
    {"startProblemTitle", "Quillo 无法启动"},
    {"lockIsLink", "锁文件 {f} 是一个符号链接，Quillo 不会跟随它。请删除它后再启动。"},
    {"lockNotAnswering",
     "另一个 Quillo 占用了数据文件夹 {f}，但没有响应。请结束那个程序（或重启电脑）后再启动。"},
    // The day view and its edits
    {"dayTotals", "工作 {work} · 摸鱼 {fish} · {money}"},
    {"dayNoTimes", "这一天没有记录时间"},
    {"dayUntimed", "另有 {length} 没有记录时间"},
    {"dayToday", "今天的时间"},
    {"stretchRow", "{start} – {end} · {kind} · {length} · {money}"},
    {"stretchNow", "现在"},
    {"stretchEdited", "已修改"},
    {"kindWork", "工作"},
    {"kindSlacking", "摸鱼"},
    {"stretchAdd", "添加时段"},
    {"stretchEditTitle", "编辑时段"},
    {"stretchStart", "开始"},
    {"stretchEnd", "结束"},
    {"stretchNextDay", "次日结束"},
    {"stretchDelete", "删除"},
    {"stretchEndRunning", "在此时间下班"},
    {"stretchTimeInvalid", "请按 HH:mm 输入时间"},
    {"stretchEndsBeforeStart", "结束时间需晚于开始时间"},
    {"stretchEndsInFuture", "结束时间不能晚于现在"},
    {"stretchStartsInFuture", "开始时间不能晚于现在"},
    {"stretchOverlaps", "与 {start} – {end} 重叠"},
    {"stretchFailed", "无法保存更改"},
    {"stretchChanged", "时段已修改"},
    {"stretchAdded", "时段已添加"},
    {"stretchDeleted", "时段已删除"},
    {"undo", "撤销"},
    {"dayColumn", "日期"},
    // History screens (records, summary, achievements): the back arrow's accessible name.
    {"back", "返回"},
    // share card screen
    {"shareCardSaved", "战绩卡已保存到 {path}，并已复制到剪贴板"},
    {"shareFailed", "Share failed"},
};

// A placeholder must be spelled as in kChinese, because one literal is searched for in both
// languages. Its position is free: "forgottenBody" has {end} first in Chinese and {duration} first
// here. Some texts quote other entries and have to change with them: "configUnusable" names the
// labels of "settings" and "configSettings", and "closeToTrayNotice" names that of "trayQuit". A
// text split over two source lines is joined without a gap, so the space between the words has to
// stand inside one of the pieces.
const Entry kEnglish[] = {
    {"working", "Working"},
    {"slacking", "Slacking"},
    {"languageSettings", "Language Settings"},
    {"configSettings", "Configuration Settings"},
    {"updateSettings", "Update Settings"},
    {"appTitle", "Quillo Timer"},
    {"salary", "Monthly Salary"},
    {"workDays", "Work Days per Month"},
    {"workHours", "Work Hours per Day"},
    {"saveConfig", "Save Configuration"},
    {"earnings", "Earnings"},
    {"avgHEarnings", "Average Hourly Wage"},
    {"workDuration", "Work Duration"},
    {"fishDuration", "Slacking Duration"},
    {"todayEarnings", "Today's Earnings"},
    {"todayAvgHEarnings", "Today's Average Hourly Wage"},
    {"todayWorkDuration", "Today's Work Duration"},
    {"todayFishDuration", "Today's Slacking Duration"},
    {"monthlyEarnings", "Monthly Earnings"},
    {"monthlyAvgHEarnings", "Monthly Average Hourly Wage"},
    {"monthlyWorkDuration", "Monthly Work Duration"},
    {"monthlyFishDuration", "Monthly Slacking Duration"},
    {"dailySummary", "Daily Summary"},
    {"monthlySummary", "Monthly Summary"},
    {"continueWork", "Continue Working"},
    {"confirmOffWork", "Confirm Off Work"},
    {"settings", "Settings"},
    {"home", "Home"},
    {"chinese", "中文"},
    {"english", "English"},
    {"workRecords", "Work Records"},
    {"workSummary", "Work Summary"},
    {"checkingForUpdate", "Checking for Updates"},
    {"updateNowButton", "Update Now"},
    {"noUpdateAvailable", "Already the Latest Version"},
    {"noWorkRecordData", "No work record data found"},
    {"noMonthData", "No data found for this month"},
    {"alarmSettings", "Alarm Settings"},
    {"clockInReminder", "Clock-in Reminder 5 min before work"},
    {"clockOutReminder", "Clock-out Reminder"},
    {"workStartTime", "Work Start Time"},
    {"workEndTime", "Work End Time"},
    {"kindTips", "Kind Reminder"},
    {"pickTime", "Please pick a time"},
    {"cancel", "Cancel"},
    {"ok", "OK"},
    {"feedback", "Feedback"},
    {"inputFeedbackContent", "Please input feedback content"},
    {"submit", "Submit"},
    {"clear", "Clear"},
    {"sendMailFail", "Unable to open mail client, please contact "},
    {"updateCheckFailed", "Update check failed"},
    {"newVersionFound", "New Version Available"},
    {"whatsNew", "What's New"},
    {"later", "Later"},
    {"version", "Version"},
    {"fileSize", "File Size"},
    {"downloadingUpdate", "Downloading update"},
    {"downloadFailed", "Download failed"},
    {"updateFailed", "Update failed"},
    // feedback length, alerts
    {"feedbackTooLong", "Feedback is too long to send by mail: {n} characters, at most {m}"},
    {"offWorkReminderBody", "{n} minutes to the end of work, and today has already paid off"},
    {"goalAlertTitle", "Today's goal reached 🎉"},
    {"goalAlertBody", "Earned ¥{amount} today, goal exceeded!"},
    {"alreadyOffWork", "Off Work Done"},
    {"waitingForWork", "Waiting for Work"},
    {"setGoal", "Set Earnings Goal"},
    {"goalHint", "Enter today's earnings goal (CNY). You will be reminded when achieved."},
    {"fishBill", "Slacking Bill"},
    {"fishBillDesc", "Income converted from today's slacking time"},
    {"fishEarnings", "Slacking Earnings"},
    {"equivalent", "Equivalent Value"},
    {"milkTea", "Milk Teas"},
    {"movieTicket", "Movie Tickets"},
    {"coffee", "Coffees"},
    {"hoursUnit", "h"},
    {"minutesUnit", "min"},
    {"shareCard", "Share Card"},
    {"shareCardTitle", "Today's Money Report"},
    {"shareCardHint", "Long-press the card to save & share"},
    {"fishRatio", "Slacking Ratio"},
    {"workRatio", "Work Ratio"},
    {"streakDays", "🔥 {n}-day streak. Keep earning!"},
    {"privacyMode", "Privacy Mode"},
    {"privacyModeDesc", "Hide real earnings from prying eyes"},
    {"notifications", "Notifications"},
    {"notificationsDesc", "Off-work, goal & achievement alerts"},
    {"achievements", "Achievements"},
    {"achievementProgress", "Unlocked {a} / {b}"},
    {"rateApp", "Rate Us"},
    {"rateLater", "Rating opens after app store launch. Thanks!"},
    {"achFirstUse", "First Check-in"},
    {"achFirstUseDesc", "First time using Quillo Timer"},
    {"achStreak3", "3-Day Streak"},
    {"achStreak3Desc", "3 days in a row, keep it up"},
    {"achStreak7", "7-Day Streak"},
    {"achStreak7Desc", "A full week of earning"},
    {"achStreak30", "30-Day Streak"},
    {"achStreak30Desc", "A month of consistent earnings"},
    {"achFish10h", "10h Slacking"},
    {"achFish10hDesc", "10 hours of slacking this month"},
    {"achGoalFirst", "Goal Hit"},
    {"achGoalFirstDesc", "First daily income goal achieved"},
    {"achShareFirst", "First Share"},
    {"achShareFirstDesc", "Shared a battle card for the first time"},
    {"todayEarned", "Today's earnings"},
    {"focusWork", "Focus work"},
    {"startFish", "Start slacking"},
    {"untilOffWork", "Time to off work"},
    {"fishLine", "Slacked {m} min · {p}%"},
    {"weeklyEarnings", "This week"},
    {"fishEquivalent", "Slack equivalent"},
    {"hourlyWage", "Per hour"},
    {"workedFor", "Worked"},
    {"statusIdle", "Not started"},
    {"earlyOffWork", "Clock out"},
    {"todayGoalShort", "Today's goal"},
    {"dataSection", "Data & goals"},
    {"prefSection", "Preferences"},
    {"aboutSection", "About"},
    {"todaySummary", "Today's Data"},
    {"loadFailed", "Could not read your data file"},
    {"databaseOpenFailed", "Cannot open the database {f}: {e}"},
    {"databaseReadFailed", "Cannot read the database {f}: {e}"},
    {"readOnlyLedger", "Your data file is read-only: nothing will be saved"},
    {"configUnusable", "Your stored configuration is not valid: save a valid one in Settings → "
                       "Configuration Settings to start"},
    {"newerLedger",
     "This data file was written by a newer Quillo (version {n}); nothing will be saved"},
    {"salaryInvalid", "Enter a salary above 0 and up to 1,000,000,000"},
    {"workDaysInvalid", "Working days must be between 1 and 31"},
    {"workHoursInvalid", "Working hours must be between 1 and 24"},
    {"workEndInvalid", "The end of work must be after its start"},
    {"workStartInvalid", "Pick the start of work"},
    {"storedSalaryInvalid", "the stored monthly salary is not valid: {value}"},
    {"storedWorkDaysInvalid", "the stored number of working days per month is not valid: {value}"},
    {"storedWorkHoursInvalid", "the stored number of working hours per day is not valid: {value}"},
    {"storedWorkStartInvalid", "the stored start of work is not valid: {value}"},
    {"storedWorkEndInvalid", "the stored end of work is not valid: {value}"},
    {"configNotSaved", "The configuration could not be written to your data file"},
    // Desktop: tray, compact view, keyboard, start at login, CSV export
    {"exportCsv", "Export CSV"},
    {"exportCsvSaved", "Exported to {path}"},
    {"exportCsvSavedBoth", "Exported to {path}, the stretches to {intervals}"},
    {"exportCsvFailed", "Export failed: could not write {path}: {reason}"},
    {"exportCsvNothing", "Nothing to export yet"},
    {"saveFile", "Save"},
    {"hourWheel", "Hour"},
    {"minuteWheel", "Minute"},
    {"tabBar", "Main navigation"},
    {"badgeLocked", "Locked"},
    {"badgeUnlocked", "Unlocked"},
    {"replaceFile", "Replace"},
    {"replaceFileQuestion", "“{name}” already exists. Replace it?"},
    {"exportCsvReadFailed", "Export failed: could not read your data file"},
    {"exportCsvNotLocal", "only files on this computer can be written"},
    {"closeToTray", "Keep running in the tray"},
    {"closeToTrayDesc", "Closing the window keeps the timer in the tray"},
    {"closeToTrayNotice", "Quillo is still counting in the tray. Choose Quit in its menu to exit."},
    {"awayDetection", "Away detection"},
    {"awayDetectionDesc", "How long without keyboard or pointer input counts as away"},
    {"awayUnavailable", "Not available on this desktop"},
    {"awayOff", "Off"},
    {"awayMinutesChoice", "{minutes} min"},
    {"awayTitle", "You were away"},
    {"awayBody", "{duration}, since {time}"},
    {"awayClosedTitle", "Quillo was closed"},
    {"awayClosedClockOut", "Clock out when it closed"},
    {"awayAsleepTitle", "The computer was asleep"},
    {"awayAsleepClockOut", "Clock out when it went to sleep"},
    {"forgottenTitle", "You did not clock out yesterday"},
    {"forgottenBody", "{duration} counted after your end of day at {end}"},
    {"forgottenKeep", "Keep until {time}"},
    {"forgottenClockOut", "Clock out at {end}"},
    {"awayKeep", "Keep as work"},
    {"awaySlacking", "Count as slacking"},
    {"awayClockOut", "Clock out when I left"},
    {"awayAlertBody", "You were away {minutes} min: open Quillo to decide"},
    {"startAtLogin", "Start at login"},
    {"startAtLoginDesc", "Starts in the tray, or minimised without one"},
    {"startAtLoginFailed", "Could not change start at login: {reason}"},
    {"trayShowWindow", "Show window"},
    {"trayQuit", "Quit"},
    {"quitTitle", "Quit Quillo?"},
    {"quitBody", "Your day keeps counting while Quillo is closed. When it starts again, Quillo "
                 "asks what the time was."},
    {"quitClockOut", "Clock out and quit"},
    {"quitKeepCounting", "Quit, keep counting"},
    {"compactViewShow", "Open compact view"},
    {"compactViewHide", "Close compact view"},
    {"compactViewNotAbove",
     "This desktop cannot keep it above other windows: it is a normal small window"},
    {"shortcutHint", "{text} ({key})"},
    // The recovery screen, and a save that fails
    {"recoveryTitle", "Your data file cannot be used"},
    {"recoveryFile", "File: {f}"},
    {"recoveryDamaged", "It is damaged, so Quillo stopped writing to it."},
    {"recoveryNotDatabase", "It is not a database: it may have been cut short or overwritten."},
    {"recoveryForeign", "It belongs to another program."},
    {"recoveryUnreadable", "It cannot be read."},
    {"recoveryValues", "It holds values Quillo cannot read."},
    {"recoveryFolder", "The data folder {f} cannot be used: it is not a folder Quillo can write "
                       "to. Set QUILLO_DATA_DIR to a folder, or remove it."},
    {"recoveryRestore", "Restore the backup of {date}"},
    {"recoveryBackupDetail",
     "Last day {last} · {days} days · {money} · {work} work · {fish} slacking"},
    {"recoveryNoBackup", "There is no backup to restore."},
    {"recoveryStartNew", "Start a new ledger"},
    {"recoveryStartNewDetail", "The file is kept as {name}"},
    {"recoveryQuit", "Quit"},
    {"recoveryFailed", "Could not change the files: {e}"},
    {"saveFailingDiskFull", "Your work is not being saved: the disk is full"},
    {"saveFailing", "Your work is not being saved: the data file cannot be written"},
    {"startProblemTitle", "Quillo cannot start"},
    {"lockIsLink", "The lock file {f} is a symbolic link, which Quillo does not follow. Remove it "
                   "and start again."},
    {"lockNotAnswering", "Another copy of Quillo holds the data folder {f} but does not answer. "
                         "End that copy (or restart the computer) and start again."},
    // The day view and its edits
    {"dayTotals", "Work {work} · Slacking {fish} · {money}"},
    {"dayNoTimes", "No times recorded for this day"},
    {"dayUntimed", "{length} recorded without times"},
    {"dayToday", "Today's times"},
    {"stretchRow", "{start} – {end} · {kind} · {length} · {money}"},
    {"stretchNow", "now"},
    {"stretchEdited", "edited"},
    {"kindWork", "Work"},
    {"kindSlacking", "Slacking"},
    {"stretchAdd", "Add a stretch"},
    {"stretchEditTitle", "Edit stretch"},
    {"stretchStart", "Start"},
    {"stretchEnd", "End"},
    {"stretchNextDay", "Ends the next day"},
    {"stretchDelete", "Delete"},
    {"stretchEndRunning", "Clock out at this time"},
    {"stretchTimeInvalid", "Type a time as HH:mm"},
    {"stretchEndsBeforeStart", "It must end after it starts"},
    {"stretchEndsInFuture", "It cannot end in the future"},
    {"stretchStartsInFuture", "It cannot start in the future"},
    {"stretchOverlaps", "It overlaps {start} – {end}"},
    {"stretchFailed", "The change could not be saved"},
    {"stretchChanged", "Stretch changed"},
    {"stretchAdded", "Stretch added"},
    {"stretchDeleted", "Stretch deleted"},
    {"undo", "Undo"},
    {"dayColumn", "Day"},
    // History screens (records, summary, achievements): the back arrow's accessible name.
    {"back", "Back"},
    // share card screen
    {"shareCardSaved", "Card saved to {path} and copied to the clipboard"},
    {"shareFailed", "Share failed"},
};

// Turns a table into the list of pairs the TextTable constructor takes. Taking the array by
// reference lets the compiler deduce N, its number of rows, so adding or removing an entry needs
// no count to be updated; passed as a pointer, the array would have lost its length.
template <std::size_t N> QList<std::pair<QString, QString>> load(const Entry (&entries)[N])
{
    QList<std::pair<QString, QString>> out;
    // The final size is known, so the list allocates once instead of growing while it is filled.
    // The cast is there because N is unsigned and Qt's sizes are signed.
    out.reserve(qsizetype(N));
    // The two halves are decoded differently on purpose. A Chinese character takes three bytes in
    // UTF-8, and reading a text as Latin-1 would show three wrong characters for each. The English
    // table needs UTF-8 as well, for signs such as "·", "→" and "🎉".
    for (const Entry &e : entries)
        out.append({QString::fromLatin1(e.key), QString::fromUtf8(e.text)});
    return out;
}

} // namespace

// Stores each entry three times over: m_keys keeps the keys in the order of the array, m_texts
// answers the lookups of text() and textOr(), and m_map holds the same pairs as a map. All three
// are filled here in one loop, so they agree as long as nothing else adds to just one of them.
TextTable::TextTable(const QList<std::pair<QString, QString>> &entries)
{
    m_keys.reserve(entries.size());
    m_texts.reserve(entries.size());
    // Bound by reference, so walking the list copies no pairs. The strings put into the containers
    // share their data with the list through Qt's implicit sharing, which makes storing the same
    // text twice cheap.
    for (const auto &[key, text] : entries) {
        // Appended without a check for duplicates. If a key stood twice in an array, it would be
        // listed twice here, while the inserts below would keep only the later text, so keys have
        // to be unique within a table.
        m_keys.append(key);
        m_texts.insert(key, text);
        m_map.insert(key, text);
    }
}

// Hands out the one Chinese table. Callers may keep the reference, since the table is not
// destroyed before the program ends.
const TextTable &TextTable::chinese()
{
    // Runs on the first call only, and C++ makes sure it runs once even when two threads arrive
    // together. The list from load() is a temporary that is gone after this line; the table keeps
    // its own strings.
    static const TextTable table(load(kChinese));
    return table;
}

// Besides serving every language other than Chinese, this is the table LocaleProvider::tableIn()
// gives to callers that have no provider, so it has to work without any settings having been
// loaded.
const TextTable &TextTable::english()
{
    // Each table has its own static, so one that is never asked for is never built. Changing the
    // language later builds the second one at that moment and leaves the first in place, and
    // references to it stay valid.
    static const TextTable table(load(kEnglish));
    return table;
}

// The choice is made anew on each call and nothing is remembered, so a caller gets the other table
// as soon as it passes the other value. A reference kept from before still points to the old
// language.
const TextTable &TextTable::forZh(bool isZh)
{
    return isZh ? chinese() : english();
}

QString TextTable::text(const QString &key) const
{
    // The key doubles as the default, so a missing entry shows up on screen as its own name, for
    // example "dayTotal" for a mistyped "dayTotals", rather than as a blank. The other language's
    // table is not tried.
    return m_texts.value(key, key);
}

// For callers that need to decide themselves what a missing key shows, where text() would give
// them the key.
QString TextTable::textOr(const QString &key, const QString &fallback) const
{
    // The fallback is used only when the key is absent. An entry whose text is empty counts as
    // present and is returned empty.
    return m_texts.value(key, fallback);
}

// Replaces every occurrence of the placeholder. The text is taken by value, so the change is made
// to this copy and not to the string in the table. A placeholder that does not occur leaves the
// text as it was.
QString TextTable::fillAll(QString text, const QString &placeholder, const QString &value)
{
    // A single replace() does not look again at what it has just inserted, but a second fillAll()
    // on the result does. Chaining calls is therefore fine for numbers, which hold no braces, but
    // not for free text such as a path; databaseFailure() makes a single pass for that reason.
    return text.replace(placeholder, value);
}

// Like fillAll(), but replaces only the first occurrence from the left and leaves later ones
// standing.
QString TextTable::fillFirst(QString text, const QString &placeholder, const QString &value)
{
    const qsizetype at = text.indexOf(placeholder);
    // indexOf() gives -1 when the placeholder is not there, and the text is then returned
    // unchanged. Position 0 is a real match, hence >= and not >.
    if (at >= 0)
        text.replace(at, placeholder.size(), value);
    return text;
}

// With 7 days the English table gives "🔥 7-day streak. Keep earning!". The wording is the same for
// every number, so 1 gives "1-day" and needs no separate singular.
QString TextTable::streakDays(qint64 days) const
{
    // QString::number() writes plain digits whatever the system's locale is, so 1200 appears as
    // "1200" without a separator, unlike the amounts of money, which follow the locale.
    return fillAll(text(QStringLiteral("streakDays")), QStringLiteral("{n}"),
                   QString::number(days));
}

// Fills two placeholders one after the other. fishLine(90, 18) first gives "Slacked 90 min · {p}%"
// and then "Slacked 90 min · 18%".
QString TextTable::fishLine(qint64 minutes, qint64 percent) const
{
    // The order of the two steps does not matter, because a number put in for {m} cannot contain
    // "{p}".
    const QString line =
        fillAll(text(QStringLiteral("fishLine")), QStringLiteral("{m}"), QString::number(minutes));
    // The percent sign is part of the text in both tables, so the argument is a whole percentage,
    // 18 for 18%, and is not scaled here.
    return fillAll(line, QStringLiteral("{p}"), QString::number(percent));
}

// Builds the message for a database that could not be opened or read, in this table's language,
// from the path and the detail carried by the failure. The detail is inserted as it comes and is
// not translated.
QString TextTable::databaseFailure(const DatabaseFailure &failure) const
{
    // Without a failure the result is an empty string, so a caller can pass on any outcome and
    // test the result for emptiness.
    if (!failure.failed())
        return {};
    // The this-> is required: the local variable text is already in scope in its own initialiser
    // and hides the method of that name. Any step other than Open gets the message about reading.
    const QString text =
        this->text(failure.step == DatabaseFailure::Open ? QStringLiteral("databaseOpenFailed")
                                                         : QStringLiteral("databaseReadFailed"));
    // One pass, so that a path or a message holding "{e}" stays as it is.
    QString out;
    // Copies the text to out one UTF-16 unit at a time and puts the values in where a placeholder
    // starts. Only the text from the table is scanned, never out. With the path "a{e}.db" and the
    // detail "locked", the English reading message becomes "Cannot read the database a{e}.db:
    // locked"; two replacements in a row would have put "locked" into the path as well.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Near the end of the text mid() returns fewer than three characters, which cannot equal a
        // placeholder, so no bounds check is needed.
        if (text.mid(i, 3) == u"{f}") {
            out += failure.path;
            // A placeholder is three characters long: two are skipped here and the third by the
            // loop's ++i. In the English reading message {f} starts at 25, i becomes 27, and the
            // loop goes on at 28 with the colon.
            i += 2;
        } else if (text.mid(i, 3) == u"{e}") {
            out += failure.detail;
            i += 2;
        } else {
            // Anything else is copied as it stands, including a lone "{" or a placeholder with
            // another letter. Characters made of two units stay whole, since both are copied in
            // turn.
            out += text[i];
        }
    }
    return out;
}

// For 3 of 7 the English text goes from "Unlocked {a} / {b}" to "Unlocked 3 / {b}" and then to
// "Unlocked 3 / 7". The numbers are written as given: nothing here checks that unlocked is at most
// total.
QString TextTable::achievementProgress(qint64 unlocked, qint64 total) const
{
    const QString line = fillFirst(text(QStringLiteral("achievementProgress")),
                                   QStringLiteral("{a}"), QString::number(unlocked));
    // Searches the line from its start again, which finds the right place because the number put
    // in for {a} has no braces. The placeholders are found by name, so a translation may put the
    // total before the unlocked count.
    return fillFirst(line, QStringLiteral("{b}"), QString::number(total));
}
