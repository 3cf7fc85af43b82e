/*
 * Tests the pipe spacing calculation with Qt Test's data-driven slots. Each `_data` slot fills
 * rows, and its paired slot fetches one row, runs the calculation under a fixed US English locale,
 * and checks whether the returned variant holds a Spacing or a Refusal and what that holds. Most
 * rows start from one of two base pipes and change a copy of it through With. Other slots drive
 * ShowSpacing and CheckFieldText directly, check that the field limits still give a finite span
 * for every sensor code in both unit systems, and compare the arcsine helper with std::asin.
 */
#include <QtTest>
#include <cmath>

#include "core/convert.h"
#include "core/numtext.h"
#include "core/spacing_calc.h"

using spacing::Field;
using spacing::Input;
using spacing::Problem;

// QTest::addColumn and QFETCH store row values as QVariant, so every type used as a column must be
// registered here or the columns below do not compile.
Q_DECLARE_METATYPE(spacing::Input)
Q_DECLARE_METATYPE(spacing::Field)
Q_DECLARE_METATYPE(spacing::Problem)

namespace {

// List codes used by the examples.
constexpr int kStainlessSteel = 1;
constexpr int kRubber = 3;
constexpr int kZMounting = 1;
// Rows with this unit flag give lengths in inches and sound velocities in ft/s. Rows with flag 0
// give millimetres and m/s.
constexpr qint16 kEnglish = 1;

// The reference pipe of the examples: carbon steel, 114.3 mm outer diameter, 6.0 mm wall, no
// lining, water, V mounting, sensor code 4.
Input ReferencePipe() {
    // Designated initializers must follow Input's member order. Every member not named here keeps
    // Input's own default.
    return {.sensorType = 4, .outerDiameter = QStringLiteral("114.3"), .wallThickness = QStringLiteral("6.0")};
}

// The step-sensor example: stainless steel, 60.5 mm, 3.9 mm wall, no lining, water, V mounting.
Input StepPipe(int sensorType) {
    return {.pipeMaterial = kStainlessSteel,
            .sensorType = sensorType,
            .outerDiameter = QStringLiteral("60.5"),
            .wallThickness = QStringLiteral("3.9")};
}

// The Input is taken by value, so the edit lands on a private copy and the base pipe the caller
// passed stays unchanged for the next row.
template <class Change>
Input With(Input input, Change change) {
    change(input);
    return input;
}

// Fixing the locale keeps the expected texts independent of the machine running the tests: ','
// groups thousands and '.' marks decimals, as in "1,234.56".
const QLocale kUsEnglish(QLocale::English, QLocale::UnitedStates);

}  // namespace

// Each calculation goes through Calculate, which always passes kUsEnglish, so every expected
// spacing text below uses US separators.
class SpacingCalcTest : public QObject {
    Q_OBJECT

    static spacing::Outcome Calculate(const Input& input) { return spacing::CalculateSpacing(input, kUsEnglish); }

private slots:
    // The worked examples, the same cases through the user sound velocities and the other
    // sensor records. `span` is the computed span cut to the digits given ("" where no span
    // is given).
    void calculatesTheSpacing_data() {
        QTest::addColumn<Input>("input");
        // The span is given as text so that its digits after the point set how far the computed
        // span is cut. An empty text skips the span check.
        QTest::addColumn<QString>("span");
        QTest::addColumn<QString>("spacing");
        // An empty steps text means the result must carry no step count at all.
        QTest::addColumn<QString>("steps");

        // The span is compared to 4 decimals (65.4745), while the shown spacing keeps 2 (65.47).
        QTest::newRow("V mounting") << ReferencePipe() << "65.4745"
                                    << "65.47"
                                    << "";
        QTest::newRow("Z mounting") << With(ReferencePipe(), [](Input& i) { i.sensorMount = kZMounting; }) << ""
                                    << "22.84"
                                    << "";
        // The lining code and its thickness are set together, because a lining without a thickness
        // is refused (see the "lining thickness empty" row). This lambda is reused by the English
        // and user lining rows.
        const auto rubber = [](Input& i) {
            i.liningMaterial = kRubber;
            i.liningThickness = "2.0";
        };
        QTest::newRow("rubber lining") << With(ReferencePipe(), rubber) << ""
                                       << "63.90"
                                       << "";
        // The shown spacing is the span cut down to whole 3 mm steps: 55.05 / 3 = 18.35, so 18
        // steps give 18 x 3 = 54.
        QTest::newRow("step sensor 2") << StepPipe(2) << "55.05"
                                       << "54"
                                       << "18";
        // Sensor code 3 gives the same span and the same 18 steps as code 2 on this pipe.
        QTest::newRow("step sensor 3") << StepPipe(3) << "55.05"
                                       << "54"
                                       << "18";
        // 60.5 mm and 3.9 mm in inches: the same span, 18 steps, 54 mm shown in inches.
        QTest::newRow("step sensor, English") << With(
                                                     StepPipe(2),
                                                     [](Input& i) {
            // 60.5 / 25.4 = 2.38189 is typed as 2.3819, and 3.9 / 25.4 = 0.15354 as 0.1535. The 54
            // mm spacing, 54 x 0.0393700787 = 2.12598, is cut to "2.125".
            i.unitFlag = kEnglish;
            i.outerDiameter = "2.3819";
            i.wallThickness = "0.1535";
                                                     })
            << "55.05"
            << "2.125"
            << "18";
        QTest::newRow("English") << With(
                                        ReferencePipe(),
                                        [](Input& i) {
            i.unitFlag = kEnglish;
            // 4.5 in is exactly 114.3 mm, but 0.236 in is 5.9944 mm rather than 6.0, so the span
            // differs slightly from the metric row. It is shown cut to three decimals of an inch.
            i.outerDiameter = "4.5";
            i.wallThickness = "0.236";
                                        })
            << ""
            << "2.577"
            << "";
        // 63.90 mm lies between 2.5157 and 2.5161 inches.
        QTest::newRow("rubber lining, English") << With(
                                                       ReferencePipe(),
                                                       [&](Input& i) {
            rubber(i);
            i.unitFlag = kEnglish;
            i.outerDiameter = "4.5";
            i.wallThickness = "0.2362";
            // 0.0787 in is 1.99898 mm and 0.2362 in is 5.99948 mm, close enough to the metric 2.0
            // and 6.0 to stay within the bracket named above.
            i.liningThickness = "0.0787";
                                                       })
            << ""
            << "2.515"
            << "";
        // 22.84 mm lies between 0.8992 and 0.8996 inches.
        QTest::newRow("Z mounting, English") << With(
                                                    ReferencePipe(),
                                                    [](Input& i) {
            i.unitFlag = kEnglish;
            i.sensorMount = kZMounting;
            i.outerDiameter = "4.5";
            i.wallThickness = "0.2362";
                                                    })
            << ""
            << "0.899"
            << "";

        // The user items with the table's own values give the table's results.
        QTest::newRow("user pipe S.V.") << With(
                                               ReferencePipe(),
                                               [](Input& i) {
            // The pipe sound velocity text is read only when the user code is selected. The "pipe
            // S.V. with a listed pipe" row shows that the text is otherwise ignored.
            i.pipeMaterial = spacing::kPipeUserCode;
            i.pipeSv = "3000";
                                               })
            << "65.4745"
            << "65.47"
            << "";
        QTest::newRow("user lining S.V.") << With(
                                                 ReferencePipe(),
                                                 [&](Input& i) {
            rubber(i);
            i.liningMaterial = spacing::kLiningUserCode;
            // The user code replaces only the lining sound velocity. The thickness still comes
            // from the rubber lambda.
            i.liningSv = "1510";
                                                 })
            << ""
            << "63.90"
            << "";
        QTest::newRow("user fluid S.V.") << With(
                                                ReferencePipe(),
                                                [](Input& i) {
            i.fluid = spacing::kFluidUserCode;
            i.fluidSv = "1440";
                                                })
            << "65.4745"
            << "65.47"
            << "";
        QTest::newRow("user step pipe S.V.") << With(
                                                    StepPipe(2),
                                                    [](Input& i) {
            i.pipeMaterial = spacing::kPipeUserCode;
            // With the user code, the step sensor keeps its 18 steps and 54 mm spacing when the
            // stainless steel value is typed in.
            i.pipeSv = "3141";
                                                    })
            << "55.05"
            << "54"
            << "18";
        // 3000 m/s and 1440 m/s in ft/s, as many digits as the window's boxes take.
        QTest::newRow("user pipe S.V., English") << With(
                                                        ReferencePipe(),
                                                        [](Input& i) {
            i.unitFlag = kEnglish;
            i.outerDiameter = "4.5";
            i.wallThickness = "0.236";
            i.pipeMaterial = spacing::kPipeUserCode;
            // 9843 ft/s x 0.3048 = 3000.15 m/s, near enough to 3000 that the spacing still shows
            // 2.577.
            i.pipeSv = "9843";
                                                        })
            << ""
            << "2.577"
            << "";
        QTest::newRow("user fluid S.V., English") << With(
                                                         ReferencePipe(),
                                                         [](Input& i) {
            i.unitFlag = kEnglish;
            i.outerDiameter = "4.5";
            i.wallThickness = "0.236";
            i.fluid = spacing::kFluidUserCode;
            // 4724 ft/s x 0.3048 = 1439.88 m/s.
            i.fluidSv = "4724";
                                                         })
            << ""
            << "2.577"
            << "";

        // Sensor records: codes 0 and 1 ("RESERVE") and 6 share the records of codes 2 and 4.
        QTest::newRow("sensor 0") << StepPipe(0) << "55.05"
                                  << "55.05"
                                  << "";
        // Codes 0 and 1 compute the same 55.05 span as code 2 but give no step count, so the
        // spacing is the span itself to two decimals.
        QTest::newRow("sensor 1") << StepPipe(1) << "55.05"
                                  << "55.05"
                                  << "";
        // The outer lambda copies code into the inner one, so each call yields the reference pipe
        // with only the sensor code changed.
        const auto sensor = [](int code) { return With(ReferencePipe(), [code](Input& i) { i.sensorType = code; }); };
        // Code 6 reproduces code 4's span exactly.
        QTest::newRow("sensor 6") << sensor(6) << "65.4745"
                                  << "65.47"
                                  << "";
        // Same wedge as code 4; the span moves by 2 x (exit offset - 9.07) - 2 x (mounting
        // offset - 27.0): +17.86 for code 5, +35.86 for codes 7 and 8.
        QTest::newRow("sensor 5") << sensor(5) << "83.3345"
                                  << "83.33"
                                  << "";
        // 65.4745 + 35.86 = 101.3345, shown cut to 101.33.
        QTest::newRow("sensor 7") << sensor(7) << "101.3345"
                                  << "101.33"
                                  << "";
        QTest::newRow("sensor 8") << sensor(8) << "101.3345"
                                  << "101.33"
                                  << "";
        // Other wedges, worked out separately from the records (2500 m/s at 42 degrees; 2830 m/s
        // at 49 degrees); code 10 differs from code 9 only by a mounting offset 2.5 mm smaller.
        QTest::newRow("sensor 9") << sensor(9) << "79.9851"
                                  << "79.98"
                                  << "";
        // A mounting offset 2.5 mm smaller, counted twice with a minus sign, adds 5.0 mm: 79.9851
        // + 5.0 = 84.9851.
        QTest::newRow("sensor 10") << sensor(10) << "84.9851"
                                   << "84.98"
                                   << "";
        // Code 11 uses the second wedge named above.
        QTest::newRow("sensor 11") << sensor(11) << "79.0981"
                                   << "79.09"
                                   << "";
    }

    void calculatesTheSpacing() {
        QFETCH(Input, input);
        QFETCH(QString, span);
        QFETCH(QString, spacing);
        QFETCH(QString, steps);

        const spacing::Outcome outcome = Calculate(input);
        // QVERIFY returns from the test on failure, so the std::get below runs only when the
        // variant holds a Spacing.
        QVERIFY(std::holds_alternative<spacing::Spacing>(outcome));
        const auto& shown = std::get<spacing::Spacing>(outcome);
        if (!span.isEmpty()) {
            // For "65.4745": size 7, '.' at index 2, so 7 - 2 - 1 = 4 digits.
            const int digits = int(span.size() - span.indexOf('.') - 1);
            // The computed span is cut, not rounded, to those digits before it is turned into text
            // and compared.
            QCOMPARE(NumberText(TruncDecimals(shown.spanMm, digits)), span);
        }
        QCOMPARE(shown.spacingText, spacing);
        QCOMPARE(shown.stepText, steps);
        // The optional step count must be present exactly when a step text is expected.
        QCOMPARE(shown.steps.has_value(), !steps.isEmpty());
    }

    void showsTheSpacing_data() {
        QTest::addColumn<double>("spanMm");
        QTest::addColumn<int>("sensorType");
        QTest::addColumn<qint16>("unitFlag");
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<QString>("steps");

        // 1234.567 becomes "1,234.56". Rounding would give .57, so the spacing is cut, and the
        // locale's ',' groups the thousands.
        QTest::newRow("cut, thousands separator") << 1234.567 << 4 << qint16(0) << "1,234.56"
                                                  << "";
        // 1234.567 x 0.0393700787 = 48.60499995...
        QTest::newRow("cut, inches") << 1234.567 << 4 << kEnglish << "48.604"
                                     << "";
        // 0.29 is held as a double just below 0.29, and a plain cut would show "0.28". The
        // expected "0.29" requires the cut to ignore that representation error.
        QTest::newRow("no noise cut") << 0.29 << 4 << qint16(0) << "0.29"
                                      << "";
        // Zero still shows the fixed number of decimals: two for millimetres, three for inches.
        QTest::newRow("zero") << 0.0 << 4 << qint16(0) << "0.00"
                              << "";
        QTest::newRow("zero, inches") << 0.0 << 4 << kEnglish << "0.000"
                                      << "";
        // 1234.567 / 3 = 411.5, so 411 steps give 411 x 3 = 1233. Whole-step spacings show no
        // decimals and no thousands separator.
        QTest::newRow("whole steps") << 1234.567 << 2 << qint16(0) << "1233"
                                     << "411";
        // 1233 mm x 0.0393700787 = 48.5433...
        QTest::newRow("whole steps, inches") << 1234.567 << 3 << kEnglish << "48.543"
                                             << "411";
        // A span under one 3 mm step gives 0 steps and a spacing of "0".
        QTest::newRow("less than a step") << 2.999 << 3 << qint16(0) << "0"
                                          << "0";
        // With inches selected, a zero step spacing still shows "0" and not "0.000".
        QTest::newRow("less than a step, inches") << 2.999 << 2 << kEnglish << "0"
                                                  << "0";
    }

    void showsTheSpacing() {
        QFETCH(double, spanMm);
        QFETCH(int, sensorType);
        QFETCH(qint16, unitFlag);
        QFETCH(QString, spacing);
        QFETCH(QString, steps);

        // ShowSpacing takes a span already in millimetres, so these rows test only the display
        // without validating any input.
        const spacing::Spacing shown = spacing::ShowSpacing(spanMm, sensorType, unitFlag, kUsEnglish);
        QCOMPARE(shown.spacingText, spacing);
        QCOMPARE(shown.stepText, steps);
    }

    void separatorsFollowTheLocale() {
        const QLocale german(QLocale::German, QLocale::Germany);
        // The German locale swaps the separators: '.' groups thousands and ',' marks decimals.
        QCOMPARE(spacing::ShowSpacing(1234.567, 4, 0, german).spacingText, QStringLiteral("1.234,56"));
    }

    // Texts in boxes the selections leave unused change nothing.
    void unusedTextsAreIgnored_data() {
        QTest::addColumn<Input>("input");
        QTest::addColumn<QString>("spacing");

        // The default pipe has no lining, so the unparsable thickness text is never checked.
        QTest::newRow("lining thickness without lining")
            << With(ReferencePipe(), [](Input& i) { i.liningThickness = "abc"; }) << "65.47";
        // A listed pipe brings its own sound velocity, so the typed 1000 is ignored.
        QTest::newRow("pipe S.V. with a listed pipe")
            << With(ReferencePipe(), [](Input& i) { i.pipeSv = "1000"; }) << "65.47";
        QTest::newRow("lining S.V. with a listed lining") << With(ReferencePipe(), [](Input& i) {
            i.liningMaterial = kRubber;
            i.liningThickness = "2.0";
            // An unparsable lining velocity text is ignored because a listed lining is selected.
            i.liningSv = "x";
        }) << "63.90";
        // A fluid velocity text above its upper limit (2500 m/s) is ignored for a listed fluid.
        QTest::newRow("fluid S.V. with a listed fluid")
            << With(ReferencePipe(), [](Input& i) { i.fluidSv = "9999"; }) << "65.47";
    }

    void unusedTextsAreIgnored() {
        QFETCH(Input, input);
        QFETCH(QString, spacing);
        const spacing::Outcome outcome = Calculate(input);
        QVERIFY(std::holds_alternative<spacing::Spacing>(outcome));
        QCOMPARE(std::get<spacing::Spacing>(outcome).spacingText, spacing);
    }

    void refuses_data() {
        QTest::addColumn<Input>("input");
        QTest::addColumn<Field>("field");
        QTest::addColumn<Problem>("problem");

        // The generic lambda accepts any edit callable and applies it to a copy of the reference
        // pipe.
        const auto change = [](auto edit) { return With(ReferencePipe(), edit); };
        QTest::newRow("outer diameter empty")
            << change([](Input& i) { i.outerDiameter.clear(); }) << Field::OuterDiameter << Problem::Empty;
        QTest::newRow("outer diameter not a number")
            << change([](Input& i) { i.outerDiameter = "12a"; }) << Field::OuterDiameter << Problem::NotNumber;
        QTest::newRow("outer diameter below")
            << change([](Input& i) { i.outerDiameter = "5.99"; }) << Field::OuterDiameter << Problem::OutOfRange;
        QTest::newRow("outer diameter above")
            << change([](Input& i) { i.outerDiameter = "6200.01"; }) << Field::OuterDiameter << Problem::OutOfRange;
        // 244.2 in lies above the 244.100 in upper limit of the outer diameter.
        QTest::newRow("English outer diameter above") << change([](Input& i) {
            i.unitFlag = kEnglish;
            i.outerDiameter = "244.2";
            i.wallThickness = "0.236";
        }) << Field::OuterDiameter << Problem::OutOfRange;
        QTest::newRow("wall empty") << change([](Input& i) { i.wallThickness.clear(); }) << Field::WallThickness
                                    << Problem::Empty;
        // Both fields are bad, and only one refusal comes back. The outer diameter is reported, so
        // it is checked before the wall.
        QTest::newRow("first field in mark order") << change([](Input& i) {
            i.wallThickness.clear();
            i.outerDiameter = "x";
        }) << Field::OuterDiameter << Problem::NotNumber;
        // Choosing the user pipe code makes the empty pipe S.V. text required.
        QTest::newRow("user pipe S.V. empty")
            << change([](Input& i) { i.pipeMaterial = spacing::kPipeUserCode; }) << Field::PipeSv << Problem::Empty;
        // A sine ratio above 1 for sensor codes 0 to 3.
        QTest::newRow("user pipe S.V. above") << change([](Input& i) {
            i.sensorType = 2;
            i.pipeMaterial = spacing::kPipeUserCode;
            i.pipeSv = "3750";
        }) << Field::PipeSv << Problem::OutOfRange;
        // A rubber lining with the default thickness text is refused as empty.
        QTest::newRow("lining thickness empty")
            << change([](Input& i) { i.liningMaterial = kRubber; }) << Field::LiningThickness << Problem::Empty;
        QTest::newRow("user lining S.V. empty") << change([](Input& i) {
            i.liningMaterial = spacing::kLiningUserCode;
            i.liningThickness = "2.0";
        }) << Field::LiningSv << Problem::Empty;
        QTest::newRow("user fluid S.V. empty")
            << change([](Input& i) { i.fluid = spacing::kFluidUserCode; }) << Field::FluidSv << Problem::Empty;
        // 2501 m/s is one above the fluid velocity upper limit in the limits table.
        QTest::newRow("user fluid S.V. above") << change([](Input& i) {
            i.fluid = spacing::kFluidUserCode;
            i.fluidSv = "2501";
        }) << Field::FluidSv << Problem::OutOfRange;

        // Spacings that cannot be: a pipe too small for the sensor, a pipe without a bore.
        QTest::newRow("negative span") << change([](Input& i) {
            // Each value is within its field limits, yet the calculation finds no positive spacing
            // and blames the outer diameter.
            i.outerDiameter = "10";
            i.wallThickness = "1.0";
        }) << Field::OuterDiameter << Problem::NoSpacing;
        // The smallest pipe with the slowest wall and fluid leaves a step sensor no room.
        QTest::newRow("negative span, step sensor") << change([](Input& i) {
            i.sensorType = 2;
            i.outerDiameter = "6.00";
            i.wallThickness = "0.10";
            i.pipeMaterial = spacing::kPipeUserCode;
            i.pipeSv = "1000";
            i.fluid = spacing::kFluidUserCode;
            i.fluidSv = "300";
        }) << Field::OuterDiameter << Problem::NoSpacing;
        // The bore is 100 - 2 x 50 = 0 mm, and the wall is named as the cause.
        QTest::newRow("wall fills the pipe") << change([](Input& i) {
            i.outerDiameter = "100";
            i.wallThickness = "50";
        }) << Field::WallThickness << Problem::NoSpacing;
        // The bore is 100 - 2 x 40 - 2 x 10 = 0 mm, and this time the lining thickness is named.
        QTest::newRow("lining fills the pipe") << change([](Input& i) {
            i.outerDiameter = "100";
            i.wallThickness = "40";
            i.liningMaterial = kRubber;
            i.liningThickness = "10";
        }) << Field::LiningThickness << Problem::NoSpacing;

        // Codes outside the lists, a missing selection (-1) among them.
        QTest::newRow("pipe code") << change([](Input& i) { i.pipeMaterial = spacing::kPipeMaterialCount; })
                                   << Field::PipeMaterial << Problem::OutOfRange;
        // -1 stands for no selection and is refused like any code outside the list.
        QTest::newRow("no pipe selected")
            << change([](Input& i) { i.pipeMaterial = -1; }) << Field::PipeMaterial << Problem::OutOfRange;
        QTest::newRow("lining code") << change([](Input& i) { i.liningMaterial = spacing::kLiningCount; })
                                     << Field::LiningMaterial << Problem::OutOfRange;
        QTest::newRow("fluid code") << change([](Input& i) { i.fluid = spacing::kFluidCount; }) << Field::Fluid
                                    << Problem::OutOfRange;
        QTest::newRow("no mounting selected")
            << change([](Input& i) { i.sensorMount = -1; }) << Field::SensorMount << Problem::OutOfRange;
        QTest::newRow("mounting code") << change([](Input& i) { i.sensorMount = spacing::kMountCount; })
                                       << Field::SensorMount << Problem::OutOfRange;
        // Each count constant is one past the last valid code, so it is the smallest code that
        // must be refused.
        QTest::newRow("sensor code") << change([](Input& i) { i.sensorType = spacing::kSensorCount; })
                                     << Field::SensorType << Problem::OutOfRange;
    }

    void refuses() {
        QFETCH(Input, input);
        QFETCH(Field, field);
        QFETCH(Problem, problem);
        const spacing::Outcome outcome = Calculate(input);
        // The slot checks only the field and the problem carried by the Refusal.
        QVERIFY(std::holds_alternative<spacing::Refusal>(outcome));
        QCOMPARE(std::get<spacing::Refusal>(outcome).field, field);
        QCOMPARE(std::get<spacing::Refusal>(outcome).problem, problem);
    }

    // Both limits pass; a value just outside fails, in both unit systems.
    void checksTypedNumbers_data() {
        QTest::addColumn<Field>("field");
        QTest::addColumn<qint16>("unitFlag");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Problem>("problem");

        // Each entry holds the lowest and highest texts that pass for one field and unit system,
        // plus one text just below and one just above.
        struct Limits {
            Field field;
            qint16 unitFlag;
            const char* lower;
            const char* upper;
            const char* below;
            const char* above;
        };
        // The below and above texts step one unit in the last shown digit, except metric lining
        // thickness, whose "0.009" adds a third decimal.
        const Limits table[] = {
            {Field::OuterDiameter, 0, "6.00", "6200.00", "5.99", "6200.01"},
            {Field::OuterDiameter, kEnglish, "0.2362", "244.100", "0.2361", "244.101"},
            {Field::PipeSv, 0, "1000", "3700", "999", "3701"},
            {Field::PipeSv, kEnglish, "3280", "12140", "3279", "12141"},
            {Field::WallThickness, 0, "0.10", "100.00", "0.09", "100.01"},
            {Field::WallThickness, kEnglish, "0.0039", "3.9380", "0.0038", "3.9381"},
            {Field::LiningSv, 0, "1000", "3700", "999", "3701"},
            {Field::LiningSv, kEnglish, "3280", "12140", "3279", "12141"},
            {Field::LiningThickness, 0, "0.01", "100.00", "0.009", "100.01"},
            {Field::LiningThickness, kEnglish, "0.0003", "3.9380", "0.0002", "3.9381"},
            {Field::FluidSv, 0, "300", "2500", "299", "2501"},
            {Field::FluidSv, kEnglish, "984", "8203", "983", "8204"},
        };
        for (const Limits& l : table) {
            // The field's numeric value and the unit flag in each row name keep the four rows of
            // every entry apart in test output.
            const QString name = QStringLiteral("field %1, unit %2, ").arg(int(l.field)).arg(l.unitFlag);
            // The lambda captures name and the current entry by reference and is used only within
            // this loop pass.
            const auto row = [&](const char* what, const char* text, Problem problem) {
                QTest::newRow(qPrintable(name + what)) << l.field << l.unitFlag << QString(text) << problem;
            };
            row("lower", l.lower, Problem::None);
            row("upper", l.upper, Problem::None);
            row("below", l.below, Problem::OutOfRange);
            row("above", l.above, Problem::OutOfRange);
        }
        // A null QString counts as empty.
        QTest::newRow("empty") << Field::OuterDiameter << qint16(0) << QString() << Problem::Empty;
        QTest::newRow("letters") << Field::OuterDiameter << qint16(0) << "12a" << Problem::NotNumber;
        // A leading blank is not trimmed, so " 1440" is refused as not a number.
        QTest::newRow("blank") << Field::FluidSv << qint16(0) << " 1440" << Problem::NotNumber;
        // A comma in place of the decimal point still passes the wall thickness check.
        QTest::newRow("comma") << Field::WallThickness << qint16(0) << "6,5" << Problem::None;
    }

    void checksTypedNumbers() {
        QFETCH(Field, field);
        QFETCH(qint16, unitFlag);
        QFETCH(QString, text);
        QFETCH(Problem, problem);
        // CheckFieldText judges one text for one field and unit system without building a full
        // Input.
        QCOMPARE(spacing::CheckFieldText(field, text, unitFlag), problem);
    }

    // Within the limits the beam enters every layer for every sensor: the fastest pipe, lining
    // and fluid give a spacing.
    void limitsKeepTheBeam_data() {
        QTest::addColumn<qint16>("unitFlag");
        QTest::addColumn<int>("sensorType");
        // There is one row for each unit system and each sensor code from 0 up to kSensorCount -
        // 1.
        for (qint16 unitFlag : {qint16(0), kEnglish})
            for (int sensor = 0; sensor < spacing::kSensorCount; ++sensor)
                QTest::newRow(qPrintable(QStringLiteral("unit %1, sensor %2").arg(unitFlag).arg(sensor)))
                    << unitFlag << sensor;
    }

    void limitsKeepTheBeam() {
        QFETCH(qint16, unitFlag);
        QFETCH(int, sensorType);
        const auto upper = [unitFlag](Field field) { return spacing::FieldLimits(field, unitFlag).upper; };
        // All three user codes are chosen so that the velocity texts are read. Every text is a
        // limit's own value, so the field checks pass and only the calculation can fail.
        const Input input{.unitFlag = unitFlag,
                          .pipeMaterial = spacing::kPipeUserCode,
                          .liningMaterial = spacing::kLiningUserCode,
                          .fluid = spacing::kFluidUserCode,
                          .sensorType = sensorType,
                          .outerDiameter = upper(Field::OuterDiameter),
                          .wallThickness = spacing::FieldLimits(Field::WallThickness, unitFlag).lower,
                          .liningThickness = spacing::FieldLimits(Field::LiningThickness, unitFlag).lower,
                          .pipeSv = upper(Field::PipeSv),
                          .liningSv = upper(Field::LiningSv),
                          .fluidSv = upper(Field::FluidSv)};
        const spacing::Outcome outcome = Calculate(input);
        QVERIFY(std::holds_alternative<spacing::Spacing>(outcome));
        // A non-finite span, such as one produced from an arcsine of a ratio above 1, would pass
        // the variant check, so finiteness is checked separately.
        QVERIFY(std::isfinite(std::get<spacing::Spacing>(outcome).spanMm));
    }

    void arcsine_data() {
        QTest::addColumn<double>("x");
        // The rows cover zero, both signs and a value close to 1.
        for (double x : {0.0, 0.5, -0.5, 0.9903}) QTest::newRow(qPrintable(QString::number(x))) << x;
    }

    void arcsine() {
        QFETCH(double, x);
        // The helper must agree with std::asin to within 1e-12.
        QVERIFY(std::abs(spacing::FncASin(x) - std::asin(x)) < 1e-12);
    }
};

QTEST_MAIN(SpacingCalcTest)
#include "tst_spacing_calc.moc"
