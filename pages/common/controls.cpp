#include "pages/common/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "core/input_lock.h"
#include "core/numtext.h"
#include "core/strings.h"
#include "platform/dialogs.h"

namespace controls {
namespace {

constexpr int kStringNotANumber = 3920;
constexpr int kStringSetting = 1650;
constexpr int kStringRead = 2030;
constexpr int kStringSave = 2140;

// Runs a handler when its line edit loses the focus to another control.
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

// Refuses typing that makes the text longer than the limit. Unlike a line edit's own maximum
// length it never cuts a text the program puts in, such as a value read from the instrument,
// and a longer text can still be shortened.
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

}  // namespace

QString ArrayName(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QWidget* ScrollingBody(QWidget* page) {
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

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons) row->addWidget(button);
    return row;
}

QFont PlainFont() {
    const QFont standard = QApplication::font();
    return QFont(standard.family(), standard.pointSize(), QFont::Normal, false);
}

QFont HeadingFont() {
    QFont font(UiFontName, 12);
    font.setBold(true);
    return font;
}

QFont ItemFont() {
    return QFont(QApplication::font().family(), 12, QFont::Normal, false);
}

QFont ListFont() {
    return QFont(UiFontName, 12, QFont::Normal, false);
}

QFont UnitFont() {
    return QFont(UiFontName, 8, QFont::Normal, false);
}

void ShowCommandCaptions(QAbstractButton* save, QAbstractButton* read, QAbstractButton* setting) {
    const std::pair<QAbstractButton*, int> captions[] = {
        {save, kStringSave}, {read, kStringRead}, {setting, kStringSetting}};
    for (const auto& [button, id] : captions) {
        button->setText(LoadResString(id));
        button->setFont(HeadingFont());
    }
}

void FillList(QComboBox* list, const QStringList& entries) {
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(entries);
    list->setFont(ListFont());
    list->setCurrentIndex(-1);
    list->setEnabled(false);
}

void SelectCode(QComboBox* list, qint64 code) {
    list->setCurrentIndex(code >= 0 && code < list->count() ? int(code) : -1);
}

// Compared as a double before any conversion: a number beyond the integers' range is no
// position either.
std::optional<int> SavedListPosition(const QString& saved, int count) {
    const std::optional<double> code = ParseNumber(saved.trimmed());
    if (!code || *code != std::trunc(*code) || *code < 0 || *code >= count) return std::nullopt;
    return int(*code);
}

void RestoreListChoice(QComboBox* list, const QString& saved) {
    list->setCurrentIndex(SavedListPosition(saved, list->count()).value_or(-1));
}

QString ListChoiceText(const QComboBox* list) {
    return QString::number(list->currentIndex());
}

bool CheckNumber(QLineEdit* box) {
    const QString text = box->text();
    if (CheckNumText(text, qint32(text.size())) >= 0) return true;
    box->selectAll();
    dialogs::MsgBox(LoadResString(kStringNotANumber), dialogs::vbOKOnly);
    box->setFocus();
    return false;
}

void OnLostFocus(QLineEdit* box, std::function<void()> handler) {
    box->installEventFilter(new LostFocusFilter(box, std::move(handler)));
}

void LimitTyping(QLineEdit* box, int length) {
    auto* limit = dynamic_cast<TypingLimit*>(const_cast<QValidator*>(box->validator()));
    if (!limit) {
        limit = new TypingLimit(box);
        box->setValidator(limit);
    }
    limit->setLimit(length);
}

// Its own setting: a control inside a disabled container (the unavailable energy tab) keeps
// it, as Qt marks only an explicitly disabled control "force disabled".
bool AnyTicked(const QList<QCheckBox*>& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const QCheckBox* box) { return box->isChecked() && IsOwnEnabled(box); });
}

void TickAll(const QList<QCheckBox*>& items, bool ticked) {
    for (QCheckBox* box : items) box->setChecked(ticked);
}

QString Bracketed(const QStringList& names, qsizetype index) {
    return '[' + (index >= 0 && index < names.size() ? names.at(index) : QString()) + ']';
}

void ApplySavedCaption(QLabel* label, const QString& saved, const QString& rebuilt) {
    if (saved.isEmpty()) return;
    label->setText(saved == QLatin1String("0") ? rebuilt : saved);
}

}  // namespace controls
