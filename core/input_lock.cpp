#include "core/input_lock.h"

#include <QCheckBox>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QWidget>
#include <algorithm>

#include "core/globals.h"
#include "core/host_window.h"
#include "core/monitoring_runs.h"
#include "core/numtext.h"
#include "platform/forms.h"
#include "platform/windowing.h"

namespace {

// Buttons a running sequence leaves usable: (window, button).
const QSet<QPair<QString, QString>> kButtonsLeftAlone{
    {QStringLiteral("Form11"), QStringLiteral("ProfileStopButton")},
    {QStringLiteral("Form6"), QStringLiteral("Save_As")},
    {QStringLiteral("Form9"), QStringLiteral("Stop")},
    {QStringLiteral("Form12"), QStringLiteral("cmdStop")},
};

// Option buttons that choose what a page works on rather than an item to set.
const QSet<QString> kSelectorOptions{
    QStringLiteral("ChannelSelect"),        QStringLiteral("DigitalOutputSelect"),
    QStringLiteral("ForwardReceiveOption"), QStringLiteral("ReverseReceiveOption"),
    QStringLiteral("ForwardFilterOption"),  QStringLiteral("ReverseFilterOption"),
    QStringLiteral("CorrelationCalOption"), QStringLiteral("DetailChSelect"),
    QStringLiteral("WaveChSelect"),
};

const QString kTickAll = QStringLiteral("chkCheck");

bool IsChildOfMainWindow(QWidget* form) {
    return form->window() != form;
}

}  // namespace

// Qt marks the children of a disabled container disabled too; only an explicit disabling
// counts here.
bool IsOwnEnabled(const QWidget* control) {
    return !control->testAttribute(Qt::WA_ForceDisabled);
}

QString ControlBaseName(const QString& objectName) {
    const qsizetype paren = objectName.indexOf('(');
    return paren < 0 ? objectName : objectName.left(paren);
}

void EnableFormControls(QWidget* form, bool enable) {
    const QString formName = form->objectName();
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        if (!kButtonsLeftAlone.contains({formName, ControlBaseName(button->objectName())})) button->setEnabled(enable);
    }
    for (QCheckBox* box : form->findChildren<QCheckBox*>()) {
        if (ControlBaseName(box->objectName()) == kTickAll) box->setEnabled(enable);
    }
}

namespace {

QList<const InputLock*>& HeldLocks() {
    static QList<const InputLock*> held;
    return held;
}

// The main window's page buttons stay as they are: a click on one is ignored while the
// hourglass shows. A form that has gone since it locked has nothing of its own left to switch.
void SwitchUserInput(QWidget* form, bool enable) {
    if (form) EnableFormControls(form, enable);
    HostWindow::Current().EnableFrameInput(enable);
    for (QWidget* other : forms::LoadedForms()) {
        if (!dynamic_cast<HostWindow*>(other) && other != form) EnableFormControls(other, enable);
    }
    if (form && !IsChildOfMainWindow(form)) {
        if (enable) windowing::RestoreSysMenuClose(form);
        else windowing::RemoveSysMenuClose(form);
    }
    CommBusy = !enable;
}

}  // namespace

InputLock::InputLock(QWidget* form) : form_(form) {
    HeldLocks().append(this);
    SwitchUserInput(form, false);
}

InputLock::~InputLock() {
    HeldLocks().removeOne(this);
    if (HeldLocks().isEmpty()) {
        SwitchUserInput(form_, true);
        return;
    }
    if (!form_ || IsChildOfMainWindow(form_)) return;
    const auto sameForm = [this](const InputLock* other) { return other->form_ == form_; };
    if (std::none_of(HeldLocks().begin(), HeldLocks().end(), sameForm)) windowing::RestoreSysMenuClose(form_);
}

bool IsInputLocked() {
    return !HeldLocks().isEmpty();
}

bool IsAnySelected(QWidget* form) {
    for (QWidget* control : form->findChildren<QWidget*>()) {
        const QString name = ControlBaseName(control->objectName());
        if (auto* box = qobject_cast<QCheckBox*>(control)) {
            if (name != kTickAll && IsOwnEnabled(box) && box->checkState() == Qt::Checked) return true;
        } else if (auto* option = qobject_cast<QRadioButton*>(control)) {
            if (IsOwnEnabled(option) && option->isChecked() && !kSelectorOptions.contains(name)) return true;
        }
    }
    return false;
}

// The runs enter themselves (core/monitoring_runs.h), so no window is looked up and no event
// runs here: an activation that asks cannot be re-entered or lose its window meanwhile.
bool IsMeasureStopped(QWidget* /*form*/) {
    return !monitoring_runs::AnyRunning() && !AcqRunning;
}

int CheckNumText(const QString& text, qint32 length) {
    if (length < 1) return 1;
    if (length == 1 && (text == "," || text == "." || text == "-")) return -1;
    for (qint32 i = 0; i < length && i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= '0' && c <= '9') continue;
        if ((c == '+' || c == '-') && i == 0) continue;
        if ((c == '.' || c == ',') && i > 0) continue;
        return -1;
    }
    // The program reads numbers with one parser: a text it would not take is no number either.
    return ParseNumber(text.left(length)) ? 0 : -1;
}
