#pragma once
// Up/down buttons beside a text box: a click steps the number in the box by one within the
// limits (no wrap) and writes it back as text, then signals which button was clicked. The
// number is the box's text when it is a whole number, else the control's last position.
// Without a box the control only signals, and its handlers do the stepping. As a Windows
// up/down control, a button held down repeats, and a click leaves the focus where it is, so the
// box's lost-focus check does not run.

#include <QToolButton>
#include <QWidget>

class QLineEdit;

namespace updown {

class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* box) { buddy_ = box; }
    void SetMin(int min);
    void SetMax(int max);
    // A position from elsewhere (a value read from the instrument), kept within the limits.
    void SetPosition(qint64 value);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Value() const { return value_; }

    QToolButton* Up = nullptr;
    QToolButton* Down = nullptr;

signals:
    void UpClick();
    void DownClick();

private:
    void Step(int delta);

    QLineEdit* buddy_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
};

}  // namespace updown
