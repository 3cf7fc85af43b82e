/*
 * Two stacked arrow buttons that step a number: each click takes the buddy box's text as the start
 * when it parses as a whole number, else the last position, adds or subtracts one, clamps the
 * result to the limits, writes it back to the box and only then emits that button's own signal.
 */
#include "platform/updown.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace updown {

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    Up = new QToolButton(this);
    Up->setObjectName(QStringLiteral("Up"));
    Up->setArrowType(Qt::UpArrow);
    Down = new QToolButton(this);
    Down->setObjectName(QStringLiteral("Down"));
    Down->setArrowType(Qt::DownArrow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {Up, Down}) {
        button->setFixedSize(18, 12);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    connect(Up, &QToolButton::clicked, this, [this] {
        Step(1);
        emit UpClick();
    });
    connect(Down, &QToolButton::clicked, this, [this] {
        Step(-1);
        emit DownClick();
    });
}

void UpDown::SetMin(int min) {
    min_ = min;
    value_ = std::max(value_, min_);
}

void UpDown::SetMax(int max) {
    max_ = max;
    value_ = std::min(value_, max_);
}

void UpDown::SetPosition(qint64 value) {
    // std::clamp needs its low bound not above its high one, so an inverted pair is bounded by min
    // alone: with min 5 and max 3, a value of 9 becomes 5.
    value_ = int(std::clamp<qint64>(value, min_, std::max(min_, max_)));
}

void UpDown::Step(int delta) {
    if (buddy_) {
        bool whole = false;
        const int typed = buddy_->text().trimmed().toInt(&whole);
        if (whole) value_ = typed;
    }
    SetPosition(qint64(value_) + delta);  // a typed number at the integers' end must not overflow
    if (buddy_) buddy_->setText(QString::number(value_));
}

}  // namespace updown
