#pragma once
// The offline sensor-spacing calculator: gathers the pipe, fluid, mounting and sensor inputs,
// has core/spacing_calc work out the spacing and shows it. It never talks to the instrument.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "core/spacing_calc.h"
#include "platform/forms.h"

class frmCalc : public forms::DefaultForm<frmCalc, QWidget> {
    Q_OBJECT

public:
    frmCalc();

    // The unit labels ("[mm]", "[m/s]" or "[inch]", "[ft/s]") and the range labels of the
    // typed numbers for a unit system (0 metric, otherwise English).
    void SubGetUnitForm1(qint16 unitFlag);
    void SubGetUnitRange(qint16 unitFlag);

    // Captions of the inputs.
    QLabel* OUTER_DIAMETER = nullptr;
    QLabel* PIPE_MATERIAL = nullptr;
    QLabel* WALL_THICKNESS = nullptr;
    QLabel* TRANS_FREQUENCY = nullptr;  // pipe sound velocity
    QLabel* LINING_MATERIAL = nullptr;
    QLabel* LINING_THICKNESS = nullptr;
    QLabel* LINING_S_V = nullptr;
    QLabel* KIND_OF_FLUID = nullptr;
    QLabel* FLUID_S_V = nullptr;
    QLabel* SENSOR_MOUNT = nullptr;
    QLabel* SENSOR_TYPE = nullptr;

    QLineEdit* OUTER_DIAMETERText = nullptr;
    QLineEdit* TRANS_FREQUENCYText = nullptr;  // pipe sound velocity
    QLineEdit* WALL_THICKNESSText = nullptr;
    QLineEdit* LINING_THICKNESSText = nullptr;
    QLineEdit* LINING_S_VText = nullptr;
    QLineEdit* FLUID_S_VText = nullptr;

    QComboBox* PIPE_MATERIALCombo = nullptr;
    QComboBox* LINING_MATERIALCombo = nullptr;
    QComboBox* KIND_OF_FLUIDCombo = nullptr;
    QComboBox* SENSOR_MOUNTCombo = nullptr;
    QComboBox* SENSOR_TYPECombo = nullptr;

    // Limits beneath the number boxes.
    QLabel* OUTER_DIAMETER_RANGE = nullptr;
    QLabel* TRANS_FREQUENCY_RANGE = nullptr;
    QLabel* WALL_THICKNESS_RANGE = nullptr;
    QLabel* LINING_S_V_RANGE = nullptr;
    QLabel* LINING_THICKNESS_RANGE = nullptr;
    QLabel* FLUID_S_V_RANGE = nullptr;

    // Unit labels: length (Label8 outer diameter and wall, Label2 lining thickness, Label4 the
    // result), velocity (Label12 pipe, Label1 lining and fluid).
    std::array<QLabel*, 2> Label8{};
    std::array<QLabel*, 1> Label2{};
    QLabel* Label4 = nullptr;
    std::array<QLabel*, 2> Label1{};
    std::array<QLabel*, 1> Label12{};

    // One "*" per input, indexed like spacing::Field; disabled while the input is not needed.
    std::array<QLabel*, spacing::kFieldCount> lblRequired{};
    QLabel* lblInputRequired = nullptr;

    QGroupBox* fraResult = nullptr;
    QLabel* MOUNT_SIZE1 = nullptr;
    QLabel* MOUNT_SIZE2 = nullptr;
    QLineEdit* txtResult1Text = nullptr;  // the spacing
    QLineEdit* txtResult2Text = nullptr;  // the step count of the step sensors
    QLabel* lblMount2Sensor = nullptr;    // names the step sensors
    QPushButton* ExecuteCalc = nullptr;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void ArrangeControls();
    void ConnectHandlers();
    void SetCaptions();
    void FillLists();
    void SetInputFonts();
    void SetMaxLengths(qint16 unitFlag);

    void PIPE_MATERIALCombo_Click();
    void LINING_MATERIALCombo_Click();
    void KIND_OF_FLUIDCombo_Click();
    void ExecuteCalc_Click();
    // The check of every number box when it loses the focus (locked or not): a text that is
    // not a number or lies outside the box's limits is reported; an empty one is accepted.
    void NumberText_LostFocus(spacing::Field field);

    // A number box with its range label and maximum lengths (metric, English).
    struct NumberRow {
        spacing::Field field;
        QLabel* range;
        int metricMaxLength;
        int englishMaxLength;
    };
    std::array<NumberRow, 6> NumberRows() const;
    QLineEdit* NumberBox(spacing::Field field) const;

    // A locked box is read-only and grey, and its input is not marked as required.
    void SetLocked(spacing::Field field, bool locked);
    spacing::Input GatherInput() const;
    // Reports the refusal and puts the focus on the field, with a refused text selected.
    void ShowRefusal(const spacing::Refusal& refusal);

    // The input control of each field, indexed like spacing::Field.
    std::array<QWidget*, spacing::kFieldCount> fieldControls_{};
    qint16 loadedUnitFlag_ = 0;    // the unit system of the limits shown
    bool restoringFocus_ = false;  // a refused box is taking the focus back
};
