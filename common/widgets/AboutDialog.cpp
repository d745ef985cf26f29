/*
 * Describes the About box as a template filled with the program's name and icon, and builds a
 * modal-style dialog from whatever template the constructor is given.
 */
#include "AboutDialog.h"

#include <QPushButton>

namespace {
constexpr int kAboutDialog = 100;
constexpr int kOk = 1;
constexpr int kStatic = -1;
} // namespace

DialogTemplate AboutDialogTemplate(const QString &programName, int iconId, const QString &iconPath)
{
    return DialogTemplate{
        kAboutDialog, QStringLiteral("关于 ") + programName, QStringLiteral("宋体"), 9, QSize(235, 55),
        {
            {iconId, ControlKind::Icon, iconPath, QRect(11, 17, 20, 20)},
            {kStatic, ControlKind::Static, programName + QStringLiteral(" 1.0 版"), QRect(40, 10, 119, 8)},
            {kOk, ControlKind::DefaultButton, QStringLiteral("确定"), QRect(178, 7, 50, 16)},
        }};
}

CAboutDlg::CAboutDlg(const DialogTemplate &tmpl, QWidget *parent)
    : QDialog(parent)
{
    buildDialog(this, tmpl);
    // The button is looked up by id, so the template must hold a push button under kOk and be
    // built first.
    connect(control<QPushButton>(this, kOk), &QPushButton::clicked, this, &QDialog::accept);
}
