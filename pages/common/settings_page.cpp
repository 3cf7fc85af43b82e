#include "pages/common/settings_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QValidator>
#include <cmath>

#include "core/frame.h"
#include "core/globals.h"
#include "core/input_lock.h"
#include "core/link.h"
#include "core/numtext.h"
#include "core/requests.h"
#include "core/store_settings.h"
#include "core/strings.h"
#include "core/units.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/windowing.h"

namespace settings_page {
namespace {

constexpr int kStringNotANumber = 3920;
constexpr int kStringNotSetUp = 3930;
constexpr int kStringChooseChannel = 3931;
constexpr int kStringCommFailure = 3950;
constexpr int kStringStoreFailed = 3960;
constexpr int kStringStoreStarted = 4030;
constexpr int kStringStoreCompleted = 4040;
constexpr int kStringContinue = 4170;

// Runs a handler when its line edit loses the focus to another control. A focus change
// between windows (a message box, another program) is no lost focus.
class LostFocusFilter : public QObject {
public:
    LostFocusFilter(QObject* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusOut) return QObject::eventFilter(watched, event);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        // The box finishes losing the focus first (a line edit drops its selection then), so
        // that the selection and the focus the handler gives back stay.
        watched->event(event);
        handler_();
        return true;
    }

private:
    std::function<void()> handler_;
};

// Refuses typing past a number of characters. Unlike a line edit's own maximum length it
// never cuts a text the program puts in, such as a value read from the instrument.
// Refuses typing that makes the text longer than the limit; text the program sets is shown
// whole, and a longer text can still be shortened.
class TypingLimit : public QValidator {
public:
    explicit TypingLimit(QLineEdit* box) : QValidator(box), box_(box) {}
    void setLimit(int length) { limit_ = length; }
    State validate(QString& input, int&) const override {
        return input.size() <= limit_ || input.size() < box_->text().size() ? Acceptable : Invalid;
    }

private:
    QLineEdit* box_;
    int limit_ = 0;
};

// Scrolls a page's controls; its natural size is that of the controls, so that a page frame
// shown at its own size shows them whole where there is room.
class PageScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

QWidget* FrameOf(QWidget* page) {
    auto* frame = qobject_cast<QMdiSubWindow*>(page->parentWidget());
    return frame ? static_cast<QWidget*>(frame) : page;
}

}  // namespace

SettingsPage::SettingsPage(QWidget* page, const char* buttonName) : page_(page), buttonName_(buttonName) {}

// ---- Items ------------------------------------------------------------------------------

// Its own setting: a control inside a disabled container (the unavailable energy tab) keeps
// it, as Qt marks only an explicitly disabled control "force disabled".
bool SettingsPage::AnyTicked(const QList<QCheckBox*>& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const QCheckBox* box) { return box->isChecked() && IsOwnEnabled(box); });
}

QFont SettingsPage::PlainFont() {
    const QFont standard = QApplication::font();
    return QFont(standard.family(), standard.pointSize(), QFont::Normal, false);
}

QWidget* SettingsPage::ScrollingBody(QWidget* page) {
    auto* area = new PageScrollArea(page);
    area->setObjectName(QStringLiteral("PageScrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("PageBody"));
    area->setWidget(body);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return body;
}

void SettingsPage::TickAll(const QList<QCheckBox*>& items, bool ticked) {
    for (QCheckBox* box : items) box->setChecked(ticked);
}

bool SettingsPage::CheckNumber(QLineEdit* box) {
    const QString text = box->text();
    if (CheckNumText(text, qint32(text.size())) >= 0) return true;
    box->selectAll();
    dialogs::MsgBox(LoadResString(kStringNotANumber), dialogs::vbOKOnly);
    box->setFocus();
    return false;
}

// The focus that leaves a box while its page unloads goes to no other control of the page.
void SettingsPage::OnLostFocus(QLineEdit* box, std::function<void()> handler) {
    auto unlessUnloading = [this, handler = std::move(handler)] {
        if (!unloading_) handler();
    };
    box->installEventFilter(new LostFocusFilter(box, std::move(unlessUnloading)));
}

void SettingsPage::LimitTyping(QLineEdit* box, int length) {
    auto* limit = dynamic_cast<TypingLimit*>(const_cast<QValidator*>(box->validator()));
    if (!limit) {
        limit = new TypingLimit(box);
        box->setValidator(limit);
    }
    limit->setLimit(length);
}

void SettingsPage::ApplySavedCaption(QLabel* label, const QString& saved, const QString& unitName) {
    if (saved.isEmpty()) return;
    label->setText(saved == QLatin1String("0") ? '[' + unitName + ']' : saved);
}

QString SettingsPage::Bracketed(const QStringList& names, qsizetype index) {
    return '[' + (index >= 0 && index < names.size() ? names.at(index) : QString()) + ']';
}

void SettingsPage::SelectCode(QComboBox* list, qint64 code) {
    list->setCurrentIndex(code >= 0 && code < list->count() ? int(code) : -1);
}

void SettingsPage::RestoreListChoice(QComboBox* list, const QString& saved) {
    const std::optional<double> code = ParseNumber(saved.trimmed());
    SelectCode(list, code && *code == std::trunc(*code) ? qint64(*code) : -1);
}

QString SettingsPage::ListChoiceText(const QComboBox* list) {
    return QString::number(list->currentIndex());
}

// ---- Activation, deactivation, closing --------------------------------------------------

bool SettingsPage::IsIdle() const {
    return !CommBusy && IsMeasureStopped(page_);
}

void SettingsPage::SetEnabled(const QList<QWidget*>& controls, bool enabled) {
    for (QWidget* control : controls) control->setEnabled(enabled);
}

qint32 SettingsPage::QueryModel() {
    EnableUserInput(page_, false);
    windowing::SetWaitCursor(true);
    const qint32 model = GetModelType();
    EnableUserInput(page_, true);
    windowing::SetWaitCursor(false);
    return model;
}

void SettingsPage::Deactivate() {
    FrameOf(page_)->hide();
    Frame::Current().SetPageButtonHighlighted(buttonName_, false);
}

void SettingsPage::CloseFrame() {
    QWidget* frame = FrameOf(page_);
    frame->hide();
    if (frame != page_) forms::DeleteWhenSafe(frame);
}

void SettingsPage::Unload(bool& cancel, const std::function<void()>& putAside) {
    if (CommBusy) {
        cancel = true;
        return;
    }
    unloading_ = true;
    Frame::Current().SetPageButtonHighlighted(buttonName_, false);
    putAside();
}

// ---- Sequences ----------------------------------------------------------------------------

bool SettingsPage::ChannelChosen(bool available) {
    if (available) return true;
    dialogs::MsgBox(LoadResString(kStringChooseChannel), dialogs::vbOKOnly);
    return false;
}

void SettingsPage::Lock(int startedText) {
    EnableUserInput(page_, false);
    windowing::SetWaitCursor(true);
    Frame::Current().SetStatusLine(LoadResString(startedText));
}

bool SettingsPage::OpenPort() {
    if (OpenMainPort()) return true;
    dialogs::MsgBox(LoadResString(kStringCommFailure), dialogs::vbCritical);
    EnableUserInput(page_, true);
    windowing::SetWaitCursor(false);
    Frame::Current().SetStatusLine(LoadResString(kStringCommFailure));
    return false;
}

void SettingsPage::Finish(int completedText, const CommRunScope& run) {
    EnableUserInput(page_, true);
    windowing::SetWaitCursor(false);
    const QString failure = run.FirstFailure().isEmpty() ? CommError : run.FirstFailure();
    Frame::Current().SetStatusLine(LoadResString(completedText) + ' ' + failure);
}

bool SettingsPage::AskToContinue(int captionId) {
    const QString prompt = LoadResString(captionId) + ' ' + LoadResString(kStringNotSetUp) + QStringLiteral("\r\n") +
                           LoadResString(kStringContinue);
    return dialogs::MsgBox(prompt, dialogs::vbOKCancel | dialogs::vbQuestion, kProductName) == dialogs::vbOK;
}

// Answers false when the user cancelled the run.
bool SettingsPage::WriteItems(const QList<SetItem>& items) {
    for (const SetItem& item : items) {
        const ItemWrite write = item.build();
        if (write.kind == ItemWrite::Skip) continue;
        const bool written = write.kind == ItemWrite::Write && requests::WriteRegisters(write.address, write.data);
        if (!written && !AskToContinue(item.captionId)) return false;
    }
    return true;
}

void SettingsPage::RunSet(const SequenceTexts& texts, bool anyTicked, bool channelAvailable,
                          const QList<SetItem>& items, const std::function<void()>& readBack) {
    if (!anyTicked || !ChannelChosen(channelAvailable)) return;
    const CommRunScope run;
    Lock(texts.started);
    StopRequest = 0;
    if (!OpenPort()) return;
    if (WriteItems(items)) {
        ReadAfterSet = true;
        readBack();
        ReadAfterSet = false;
    }
    Finish(texts.completed, run);
}

void SettingsPage::RunRead(const SequenceTexts& texts, bool anyTicked, bool channelAvailable,
                           const std::function<void()>& readBlocks) {
    if (!anyTicked || !ChannelChosen(channelAvailable)) return;
    // A Set's read-back is part of the Set's run, whose scope records its failures too.
    const CommRunScope run;
    if (!ReadAfterSet) Lock(texts.started);
    if (!OpenPort()) return;
    readBlocks();
    if (!ReadAfterSet) Finish(texts.completed, run);
}

void SettingsPage::RunStore() {
    const CommRunScope run;
    Lock(kStringStoreStarted);
    const bool stored = SaveDeviceParams();
    windowing::SetWaitCursor(false);
    if (!stored) dialogs::MsgBox(LoadResString(kStringStoreFailed), dialogs::vbCritical, kProductName);
    Finish(stored ? kStringStoreCompleted : kStringStoreFailed, run);
}

}  // namespace settings_page
