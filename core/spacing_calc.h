#pragma once
// The mounting distance of a clamp-on transit-time sensor pair. The beam leaves the sensor's
// wedge at the wedge angle, is refracted by Snell's law at the pipe wall, the lining and the
// fluid, and crosses the fluid twice (V mounting) or once (Z mounting); the horizontal runs
// through the layers, the run inside each sensor and each sensor's mounting offset give the
// distance between the two sensors along the pipe.
//
// Every typed value is checked before anything is computed: a required value that is empty,
// not a number or outside its limits, and a pipe or sensor that leaves no possible spacing,
// are refused with the field that caused it.

#include <QLocale>
#include <QString>
#include <optional>
#include <variant>

namespace spacing {

// The inputs, in the order of the window's required-input marks.
enum class Field {
    OuterDiameter,
    PipeMaterial,
    PipeSv,
    WallThickness,
    SensorMount,
    SensorType,
    LiningMaterial,
    LiningSv,
    LiningThickness,
    Fluid,
    FluidSv,
};
inline constexpr int kFieldCount = 11;

// List sizes and the codes with a meaning of their own (the last item of the pipe, lining
// and fluid lists lets the user type the sound velocity).
inline constexpr int kPipeMaterialCount = 13;
inline constexpr int kPipeUserCode = 12;
inline constexpr int kLiningCount = 8;
inline constexpr int kNoLining = 0;
inline constexpr int kLiningUserCode = 7;
inline constexpr int kFluidCount = 18;
inline constexpr int kFluidUserCode = 17;
inline constexpr int kMountCount = 2;  // 0 V mounting, 1 Z mounting
inline constexpr int kSensorCount = 12;

enum class Quantity { Length, Velocity };

// What is wrong with an input. Empty is no fault where the input is optional.
enum class Problem { None, Empty, NotNumber, OutOfRange, NoSpacing };

struct Refusal {
    Field field;
    Problem problem;
};

// The typed texts are in the unit system of `unitFlag` (0 metric: mm and m/s; otherwise
// English: inch and ft/s). A sound-velocity text is read only while its list holds the user
// item, and the lining thickness only with a lining.
struct Input {
    qint16 unitFlag = 0;
    int pipeMaterial = 0;
    int liningMaterial = kNoLining;
    int fluid = 0;
    int sensorMount = 0;
    int sensorType = 0;
    QString outerDiameter{};
    QString wallThickness{};
    QString liningThickness{};
    QString pipeSv{};
    QString liningSv{};
    QString fluidSv{};
};

struct Spacing {
    double spanMm = 0;            // the computed distance, before any cut
    std::optional<qint64> steps;  // the 3 mm steps of the step sensors
    QString spacingText;          // as shown: mm or inch
    QString stepText;             // the step count, empty for the other sensors
};

using Outcome = std::variant<Spacing, Refusal>;

Outcome CalculateSpacing(const Input& input, const QLocale& locale);

// The shown result for a span in mm: step sensors are cut to whole 3 mm steps and shown as
// plain number text; the others are cut to 2 decimals (mm) or 3 (inch) and shown with the
// locale's thousands separator.
Spacing ShowSpacing(double spanMm, int sensorType, qint16 unitFlag, const QLocale& locale);

// The typed-number fields: what they measure, their limits as the window shows them, and the
// check of a typed text against them (None, Empty, NotNumber or OutOfRange; both limits pass).
Quantity FieldQuantity(Field numberField);
struct LimitTexts {
    QString lower;
    QString upper;
};
LimitTexts FieldLimits(Field numberField, qint16 unitFlag);
Problem CheckFieldText(Field numberField, const QString& text, qint16 unitFlag);

// "mm" or "inch", "m/s" or "ft/s".
QString UnitName(Quantity quantity, qint16 unitFlag);

// The arcsine, as arctan(x / sqrt(1 - x²)); defined for -1 < x < 1.
double FncASin(double x);

}  // namespace spacing
