/*
 * Builds the sensor-spacing calculator window in three steps, creating, arranging and connecting
 * the controls, and fills its captions, unit and range labels, lists and fonts when the form
 * loads. fieldControls_, indexed by spacing::Field, ties each input to its required mark, its
 * place in the grid, its tab position and any refusal. A list selection locks the number boxes it
 * leaves unused, and each number box is checked, through the event filter and a zero-delay timer,
 * when the focus leaves it for another control of the window. The button hands every input to
 * spacing::CalculateSpacing and shows either its two result texts or its refusal.
 */
#include "mainwindow/frmcalc.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "core/code_tables.h"
#include "core/globals.h"
#include "core/strings.h"
#include "platform/dialogs.h"

using spacing::Field;
using spacing::Problem;

namespace {

// Creates the control as a child of parent, so Qt deletes it with the parent, and sets its object
// name.
template <class T>
T* Named(QWidget* parent, const QString& name) {
    auto* control = new T(parent);
    control->setObjectName(name);
    return control;
}

// An element of a control array: "Label8(1)".
template <class T, std::size_t N>
void CreateArray(std::array<T*, N>& array, QWidget* parent, const QString& name) {
    // For name "Label8" and N 2 this makes "Label8(0)" and "Label8(1)".
    for (std::size_t i = 0; i < N; ++i) array[i] = Named<T>(parent, QStringLiteral("%1(%2)").arg(name).arg(i));
}

// Every font of the window is the caption font in some style and size.
QFont CaptionFont(bool bold, int points) {
    // With an empty UiFontName the family is left at Qt's default.
    QFont font;
    if (!UiFontName.isEmpty()) font.setFamily(UiFontName);
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}
QFont FontA() {
    return CaptionFont(true, 12);
}  // captions, button, frame
QFont FontB() {
    return CaptionFont(false, 8);
}  // window, unit labels
QFont FontC() {
    return CaptionFont(false, 12);
}  // inputs and lists
QFont FontD() {
    return CaptionFont(true, 12);
}  // results
QFont FontE() {
    // This gives 12 points when LangFlag is 0 and 14 for any other value.
    return CaptionFont(true, LangFlag == 0 ? 12 : 14);
}  // required-input marks
QFont FontF() {
    return CaptionFont(false, 10);
}  // names of the step sensors

// SetInputFonts shows the first for the H735 edition and the second for every other edition.
const QString kStepSensorsH735 = QStringLiteral("(KQ3A,KQ3B)");
const QString kStepSensors = QStringLiteral("(NVXA/NVXG,PLM_12/PLM_22)");

// A focus change inside the window, not a message box or another program taking it.
bool MovesFocusWithinWindow(const QEvent* event) {
    // The static_cast relies on the caller having already checked that the event is a FocusOut.
    // Focus lost because the window was deactivated or a popup opened gives one of the two
    // excluded reasons, so no check runs then.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

// CreateControls must run first, because ArrangeControls and ConnectHandlers use the pointers it
// fills.
frmCalc::frmCalc() {
    setObjectName(QStringLiteral("frmCalc"));
    CreateControls();
    ArrangeControls();
    ConnectHandlers();
}

void frmCalc::CreateControls() {
    OUTER_DIAMETER = Named<QLabel>(this, QStringLiteral("OUTER_DIAMETER"));
    PIPE_MATERIAL = Named<QLabel>(this, QStringLiteral("PIPE_MATERIAL"));
    WALL_THICKNESS = Named<QLabel>(this, QStringLiteral("WALL_THICKNESS"));
    TRANS_FREQUENCY = Named<QLabel>(this, QStringLiteral("TRANS_FREQUENCY"));
    LINING_MATERIAL = Named<QLabel>(this, QStringLiteral("LINING_MATERIAL"));
    LINING_THICKNESS = Named<QLabel>(this, QStringLiteral("LINING_THICKNESS"));
    LINING_S_V = Named<QLabel>(this, QStringLiteral("LINING_S_V"));
    KIND_OF_FLUID = Named<QLabel>(this, QStringLiteral("KIND_OF_FLUID"));
    FLUID_S_V = Named<QLabel>(this, QStringLiteral("FLUID_S_V"));
    SENSOR_MOUNT = Named<QLabel>(this, QStringLiteral("SENSOR_MOUNT"));
    SENSOR_TYPE = Named<QLabel>(this, QStringLiteral("SENSOR_TYPE"));

    OUTER_DIAMETERText = Named<QLineEdit>(this, QStringLiteral("OUTER_DIAMETERText"));
    TRANS_FREQUENCYText = Named<QLineEdit>(this, QStringLiteral("TRANS_FREQUENCYText"));
    WALL_THICKNESSText = Named<QLineEdit>(this, QStringLiteral("WALL_THICKNESSText"));
    LINING_THICKNESSText = Named<QLineEdit>(this, QStringLiteral("LINING_THICKNESSText"));
    LINING_S_VText = Named<QLineEdit>(this, QStringLiteral("LINING_S_VText"));
    FLUID_S_VText = Named<QLineEdit>(this, QStringLiteral("FLUID_S_VText"));

    PIPE_MATERIALCombo = Named<QComboBox>(this, QStringLiteral("PIPE_MATERIALCombo"));
    LINING_MATERIALCombo = Named<QComboBox>(this, QStringLiteral("LINING_MATERIALCombo"));
    KIND_OF_FLUIDCombo = Named<QComboBox>(this, QStringLiteral("KIND_OF_FLUIDCombo"));
    SENSOR_MOUNTCombo = Named<QComboBox>(this, QStringLiteral("SENSOR_MOUNTCombo"));
    SENSOR_TYPECombo = Named<QComboBox>(this, QStringLiteral("SENSOR_TYPECombo"));

    OUTER_DIAMETER_RANGE = Named<QLabel>(this, QStringLiteral("OUTER_DIAMETER_RANGE"));
    TRANS_FREQUENCY_RANGE = Named<QLabel>(this, QStringLiteral("TRANS_FREQUENCY_RANGE"));
    WALL_THICKNESS_RANGE = Named<QLabel>(this, QStringLiteral("WALL_THICKNESS_RANGE"));
    LINING_S_V_RANGE = Named<QLabel>(this, QStringLiteral("LINING_S_V_RANGE"));
    LINING_THICKNESS_RANGE = Named<QLabel>(this, QStringLiteral("LINING_THICKNESS_RANGE"));
    FLUID_S_V_RANGE = Named<QLabel>(this, QStringLiteral("FLUID_S_V_RANGE"));

    CreateArray(Label8, this, QStringLiteral("Label8"));
    CreateArray(Label2, this, QStringLiteral("Label2"));
    Label4 = Named<QLabel>(this, QStringLiteral("Label4"));
    CreateArray(Label1, this, QStringLiteral("Label1"));
    CreateArray(Label12, this, QStringLiteral("Label12"));
    CreateArray(lblRequired, this, QStringLiteral("lblRequired"));
    lblInputRequired = Named<QLabel>(this, QStringLiteral("lblInputRequired"));

    fraResult = Named<QGroupBox>(this, QStringLiteral("fraResult"));
    // The result controls are children of fraResult, and ArrangeControls places them in the
    // frame's own grid.
    MOUNT_SIZE1 = Named<QLabel>(fraResult, QStringLiteral("MOUNT_SIZE1"));
    MOUNT_SIZE2 = Named<QLabel>(fraResult, QStringLiteral("MOUNT_SIZE2"));
    txtResult1Text = Named<QLineEdit>(fraResult, QStringLiteral("txtResult1Text"));
    txtResult2Text = Named<QLineEdit>(fraResult, QStringLiteral("txtResult2Text"));
    lblMount2Sensor = Named<QLabel>(fraResult, QStringLiteral("lblMount2Sensor"));
    ExecuteCalc = Named<QPushButton>(this, QStringLiteral("ExecuteCalc"));

    for (QLineEdit* result : {txtResult1Text, txtResult2Text}) {
        result->setReadOnly(true);
        result->setFocusPolicy(Qt::ClickFocus);  // the tab order ends at the button
    }
    // A click on the button leaves the focus in the box being typed in: the calculation checks
    // every box itself, so the box's own check would only report the same fault twice.
    ExecuteCalc->setFocusPolicy(Qt::TabFocus);

    // The order must match spacing::Field, since lblRequired, NumberBox and ShowRefusal index this
    // array with int(field). It is also the tab order set in ArrangeControls.
    fieldControls_ = {OUTER_DIAMETERText,   PIPE_MATERIALCombo, TRANS_FREQUENCYText,  WALL_THICKNESSText,
                      SENSOR_MOUNTCombo,    SENSOR_TYPECombo,   LINING_MATERIALCombo, LINING_S_VText,
                      LINING_THICKNESSText, KIND_OF_FLUIDCombo, FLUID_S_VText};
}

void frmCalc::ArrangeControls() {
    // unit and range are null for the list rows, and place skips them.
    struct Row {
        QLabel* caption;
        Field field;
        QLabel* unit;
        QLabel* range;
    };
    const std::array<Row, 6> left{{
        {OUTER_DIAMETER, Field::OuterDiameter, Label8[0], OUTER_DIAMETER_RANGE},
        {PIPE_MATERIAL, Field::PipeMaterial, nullptr, nullptr},
        {TRANS_FREQUENCY, Field::PipeSv, Label12[0], TRANS_FREQUENCY_RANGE},
        {WALL_THICKNESS, Field::WallThickness, Label8[1], WALL_THICKNESS_RANGE},
        {SENSOR_MOUNT, Field::SensorMount, nullptr, nullptr},
        {SENSOR_TYPE, Field::SensorType, nullptr, nullptr},
    }};
    const std::array<Row, 5> right{{
        {LINING_MATERIAL, Field::LiningMaterial, nullptr, nullptr},
        {LINING_S_V, Field::LiningSv, Label1[0], LINING_S_V_RANGE},
        {LINING_THICKNESS, Field::LiningThickness, Label2[0], LINING_THICKNESS_RANGE},
        {KIND_OF_FLUID, Field::Fluid, nullptr, nullptr},
        {FLUID_S_V, Field::FluidSv, Label1[1], FLUID_S_V_RANGE},
    }};

    // Each row: caption, mark, input and unit, with the range on the line beneath the input.
    auto* inputs = new QGridLayout;
    auto place = [&](const Row& row, int line, int column) {
        inputs->addWidget(row.caption, line, column);
        inputs->addWidget(lblRequired[int(row.field)], line, column + 1);
        inputs->addWidget(fieldControls_[int(row.field)], line, column + 2);
        if (row.unit) inputs->addWidget(row.unit, line, column + 3);
        if (row.range) inputs->addWidget(row.range, line + 1, column + 2);
    };
    for (std::size_t i = 0; i < left.size(); ++i) place(left[i], int(2 * i), 0);
    for (std::size_t i = 0; i < right.size(); ++i) place(right[i], int(2 * i), 4);
    inputs->addWidget(lblInputRequired, int(2 * left.size() - 1), 4, 1, 4, Qt::AlignRight);

    auto* results = new QGridLayout(fraResult);
    results->addWidget(MOUNT_SIZE1, 0, 0);
    results->addWidget(txtResult1Text, 0, 1);
    results->addWidget(Label4, 0, 2);
    results->addWidget(MOUNT_SIZE2, 1, 0);
    results->addWidget(txtResult2Text, 1, 1);
    results->addWidget(lblMount2Sensor, 1, 2);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(fraResult, 1);
    bottom->addWidget(ExecuteCalc, 0, Qt::AlignBottom);

    auto* window = new QVBoxLayout(this);
    window->addLayout(inputs);
    window->addLayout(bottom);

    // The tab order follows fieldControls_, not the grid. From SensorType it passes to
    // LiningMaterial, the first right-hand input, and it ends at the button.
    for (std::size_t i = 0; i + 1 < fieldControls_.size(); ++i) setTabOrder(fieldControls_[i], fieldControls_[i + 1]);
    setTabOrder(fieldControls_.back(), ExecuteCalc);
}

void frmCalc::ConnectHandlers() {
    connect(PIPE_MATERIALCombo, &QComboBox::currentIndexChanged, this, &frmCalc::PIPE_MATERIALCombo_Click);
    connect(LINING_MATERIALCombo, &QComboBox::currentIndexChanged, this, &frmCalc::LINING_MATERIALCombo_Click);
    connect(KIND_OF_FLUIDCombo, &QComboBox::currentIndexChanged, this, &frmCalc::KIND_OF_FLUIDCombo_Click);
    connect(ExecuteCalc, &QPushButton::clicked, this, &frmCalc::ExecuteCalc_Click);
    // Only the six number boxes are watched, and eventFilter turns their focus loss into a check.
    for (const NumberRow& row : NumberRows()) NumberBox(row.field)->installEventFilter(this);
}

// Maximum lengths are in characters, metric then English; for example, the pipe velocity box takes
// 4 characters in metric and 5 in English. The array order sets the order of the range, font,
// length and filter loops.
std::array<frmCalc::NumberRow, 6> frmCalc::NumberRows() const {
    return {{
        {Field::OuterDiameter, OUTER_DIAMETER_RANGE, 7, 7},
        {Field::PipeSv, TRANS_FREQUENCY_RANGE, 4, 5},
        {Field::WallThickness, WALL_THICKNESS_RANGE, 6, 6},
        {Field::LiningSv, LINING_S_V_RANGE, 4, 5},
        {Field::LiningThickness, LINING_THICKNESS_RANGE, 6, 6},
        {Field::FluidSv, FLUID_S_V_RANGE, 4, 4},
    }};
}

// qobject_cast gives null for a list field, so this is called only with the fields of NumberRows.
QLineEdit* frmCalc::NumberBox(Field field) const {
    return qobject_cast<QLineEdit*>(fieldControls_[int(field)]);
}

void frmCalc::Form_Load() {
    // Kept so that the focus-out checks use the same unit system as the limits and units shown
    // from here on.
    loadedUnitFlag_ = UnitFlag;
    SetCaptions();
    SubGetUnitForm1(UnitFlag);
    SubGetUnitRange(UnitFlag);
    FillLists();
    SetInputFonts();
    // Selecting code 0 runs the list handlers, which lock the boxes the selections leave unused.
    for (QComboBox* list :
         {PIPE_MATERIALCombo, SENSOR_MOUNTCombo, SENSOR_TYPECombo, LINING_MATERIALCombo, KIND_OF_FLUIDCombo})
        list->setCurrentIndex(0);
    // setMaxLength cuts any longer text already in a box down to the new length.
    SetMaxLengths(UnitFlag);
}

void frmCalc::SetCaptions() {
    const std::array<std::pair<QLabel*, int>, 11> captions{{
        {OUTER_DIAMETER, 1240},
        {PIPE_MATERIAL, 2060},
        {WALL_THICKNESS, 2880},
        {TRANS_FREQUENCY, 2050},
        {LINING_MATERIAL, 1120},
        {LINING_THICKNESS, 1110},
        {LINING_S_V, 1100},
        {KIND_OF_FLUID, 2210},
        {FLUID_S_V, 2200},
        {SENSOR_MOUNT, 790},
        {SENSOR_TYPE, 800},
    }};
    for (const auto& [label, id] : captions) {
        label->setText(LoadResString(id));
        label->setFont(FontA());
    }
    // Both captions share resource text 1380, followed by "1" and "2".
    MOUNT_SIZE1->setText(LoadResString(1380) + QStringLiteral("1"));
    MOUNT_SIZE2->setText(LoadResString(1380) + QStringLiteral("2"));
    ExecuteCalc->setText(LoadResString(3922));
    fraResult->setTitle(LoadResString(3926));
    for (QWidget* control : std::initializer_list<QWidget*>{MOUNT_SIZE1, MOUNT_SIZE2, ExecuteCalc, fraResult})
        control->setFont(FontA());
    setWindowTitle(LoadResString(1382));
    // The window font reaches the unit labels and any control without a font of its own, while
    // controls given FontA above keep theirs.
    setFont(FontB());
}

void frmCalc::SubGetUnitForm1(qint16 unitFlag) {
    const QString length = QStringLiteral("[%1]").arg(spacing::UnitName(spacing::Quantity::Length, unitFlag));
    const QString velocity = QStringLiteral("[%1]").arg(spacing::UnitName(spacing::Quantity::Velocity, unitFlag));
    // Label4, the result's unit, lies inside fraResult but takes the same length unit as the
    // inputs.
    for (QLabel* label : {Label8[0], Label8[1], Label2[0], Label4}) label->setText(length);
    for (QLabel* label : {Label1[0], Label1[1], Label12[0]}) label->setText(velocity);
    for (QLabel* label : {Label8[0], Label8[1], Label2[0], Label4, Label1[0], Label1[1], Label12[0]})
        label->setFont(FontB());
}

void frmCalc::SubGetUnitRange(qint16 unitFlag) {
    for (const NumberRow& row : NumberRows()) {
        const spacing::LimitTexts limits = spacing::FieldLimits(row.field, unitFlag);
        // No space or brackets join the parts, so limits "10" and "6000" with a length unit named
        // mm give "10-6000mm".
        row.range->setText(limits.lower + QStringLiteral("-") + limits.upper +
                           spacing::UnitName(spacing::FieldQuantity(row.field), unitFlag));
    }
}

void frmCalc::FillLists() {
    struct List {
        QComboBox* list;
        qint16 codeTable;
        int count;
    };
    const std::array<List, 5> lists{{
        {PIPE_MATERIALCombo, 1, spacing::kPipeMaterialCount},
        {LINING_MATERIALCombo, 2, spacing::kLiningCount},
        {KIND_OF_FLUIDCombo, 3, spacing::kFluidCount},
        {SENSOR_MOUNTCombo, 4, spacing::kMountCount},
        {SENSOR_TYPECombo, 6, spacing::kSensorCount},
    }};
    // Items are added in code order from 0, so a list's index is the code, and GatherInput and the
    // list handlers read currentIndex as that code.
    for (const List& l : lists) {
        const QSignalBlocker quiet(l.list);  // the handlers run when the first selection is made
        l.list->clear();
        for (int code = 0; code < l.count; ++code) l.list->addItem(GetCodeText(l.codeTable, code));
        // Leaving index -1 with signals blocked makes Form_Load's choice of index 0 a real change,
        // so the lock handlers run on every load.
        l.list->setCurrentIndex(-1);
        l.list->setFont(FontC());
    }
}

void frmCalc::SetInputFonts() {
    for (const NumberRow& row : NumberRows()) NumberBox(row.field)->setFont(FontC());
    for (QLineEdit* result : {txtResult1Text, txtResult2Text}) {
        result->setFont(FontD());
        QPalette palette = result->palette();
        // The result texts are drawn in red.
        palette.setColor(QPalette::Text, QColor(255, 0, 0));
        result->setPalette(palette);
    }
    for (QLabel* mark : lblRequired) {
        mark->setText(QStringLiteral("*"));
        mark->setFont(FontE());
    }
    lblInputRequired->setText(QStringLiteral("* : ") + LoadResString(1967));
    lblInputRequired->setFont(FontE());
    // The edition decides which pair of step-sensor names is shown beside the step result.
    lblMount2Sensor->setText(EditionCode == QLatin1String("H735") ? kStepSensorsH735 : kStepSensors);
    lblMount2Sensor->setFont(FontF());
}

void frmCalc::SetMaxLengths(qint16 unitFlag) {
    // A unitFlag of 0 takes the metric length, and any other value takes the English one.
    for (const NumberRow& row : NumberRows())
        NumberBox(row.field)->setMaxLength(unitFlag == 0 ? row.metricMaxLength : row.englishMaxLength);
}

void frmCalc::SetLocked(Field field, bool locked) {
    QLineEdit* box = NumberBox(field);
    box->setReadOnly(locked);
    QPalette palette = box->palette();
    // A locked box takes the application's button colour as its background, and an unlocked one
    // the normal base colour. Its text stays, is still checked on focus loss and is still gathered
    // into the input.
    palette.setColor(QPalette::Base, QApplication::palette().color(locked ? QPalette::Button : QPalette::Base));
    box->setPalette(palette);
    lblRequired[int(field)]->setEnabled(!locked);
}

void frmCalc::PIPE_MATERIALCombo_Click() {
    // The pipe velocity can be typed only when the user-entry pipe code is chosen.
    SetLocked(Field::PipeSv, PIPE_MATERIALCombo->currentIndex() != spacing::kPipeUserCode);
}

void frmCalc::LINING_MATERIALCombo_Click() {
    const int lining = LINING_MATERIALCombo->currentIndex();
    SetLocked(Field::LiningSv, lining != spacing::kLiningUserCode);
    // The lining velocity is open only for the user-entry lining, while the lining thickness is
    // locked only for the no-lining code. Any other lining leaves the thickness open and the
    // velocity locked.
    SetLocked(Field::LiningThickness, lining == spacing::kNoLining);
}

void frmCalc::KIND_OF_FLUIDCombo_Click() {
    SetLocked(Field::FluidSv, KIND_OF_FLUIDCombo->currentIndex() != spacing::kFluidUserCode);
}

bool frmCalc::eventFilter(QObject* watched, QEvent* event) {
    // restoringFocus_ skips the focus loss that ShowRefusal's own setFocus causes, so a refusal
    // does not start a check of the box it leaves. Focus moving to a list or to the button counts
    // as a move within the window.
    if (event->type() == QEvent::FocusOut && !restoringFocus_ && MovesFocusWithinWindow(event)) {
        for (const NumberRow& row : NumberRows()) {
            // After the focus change is complete, so that the check may take the focus back.
            if (NumberBox(row.field) == watched)
                QTimer::singleShot(0, this, [this, field = row.field] { NumberText_LostFocus(field); });
        }
    }
    // The event is passed on, not consumed, so the box still handles its own focus loss.
    return DefaultForm::eventFilter(watched, event);
}

void frmCalc::NumberText_LostFocus(Field field) {
    const Problem problem = spacing::CheckFieldText(field, NumberBox(field)->text(), loadedUnitFlag_);
    // Only these two problems are reported, and any other result of the check passes silently. The
    // limits used are those of loadedUnitFlag_.
    if (problem == Problem::NotNumber || problem == Problem::OutOfRange) ShowRefusal({field, problem});
}

spacing::Input frmCalc::GatherInput() const {
    spacing::Input input;
    // The calculation takes the current UnitFlag, while the focus checks use loadedUnitFlag_. The
    // texts are passed as typed, locked boxes included.
    input.unitFlag = UnitFlag;
    input.pipeMaterial = PIPE_MATERIALCombo->currentIndex();
    input.liningMaterial = LINING_MATERIALCombo->currentIndex();
    input.fluid = KIND_OF_FLUIDCombo->currentIndex();
    input.sensorMount = SENSOR_MOUNTCombo->currentIndex();
    input.sensorType = SENSOR_TYPECombo->currentIndex();
    input.outerDiameter = OUTER_DIAMETERText->text();
    input.wallThickness = WALL_THICKNESSText->text();
    input.liningThickness = LINING_THICKNESSText->text();
    input.pipeSv = TRANS_FREQUENCYText->text();
    input.liningSv = LINING_S_VText->text();
    input.fluidSv = FLUID_S_VText->text();
    return input;
}

void frmCalc::ExecuteCalc_Click() {
    const spacing::Outcome outcome = spacing::CalculateSpacing(GatherInput(), QLocale());
    // The outcome holds either a Refusal naming the field and its problem, or the Spacing to show.
    if (const auto* refusal = std::get_if<spacing::Refusal>(&outcome)) {
        ShowRefusal(*refusal);  // the results shown before stay
        return;
    }
    const auto& shown = std::get<spacing::Spacing>(outcome);
    txtResult1Text->setText(shown.spacingText);
    txtResult2Text->setText(shown.stepText);
}

void frmCalc::ShowRefusal(const spacing::Refusal& refusal) {
    QWidget* control = fieldControls_[int(refusal.field)];
    // Only a number box has its whole text selected; a refused list just receives the focus.
    if (auto* box = qobject_cast<QLineEdit*>(control)) box->setSelection(0, int(box->text().size()));
    // Resource text 3920 is shown for a text that is not a number, and 3921 for every other
    // problem.
    dialogs::MsgBox(LoadResString(refusal.problem == Problem::NotNumber ? 3920 : 3921), dialogs::vbOKOnly);
    // The flag is set only around setFocus, which sends the FocusOut of the box losing the focus
    // at once, so eventFilter sees the flag and queues no second check.
    restoringFocus_ = true;
    control->setFocus();
    restoringFocus_ = false;
}
