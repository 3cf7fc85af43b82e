#include "core/spacing_calc.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/convert.h"
#include "core/input_lock.h"
#include "core/numtext.h"
#include "core/units.h"

namespace spacing {
namespace {

// Sound velocities (m/s) by list code; the user item follows the last entry.
constexpr std::array<double, 12> kPipeSv{3000, 3141, 2307, 2260, 2604, 3080, 2505, 3000, 2307, 2307, 2644, 2307};
constexpr std::array<double, 7> kLiningSv{0, 2505, 3000, 1510, 1240, 3280, 2307};
constexpr std::array<double, 17> kFluidSv{1440, 1522, 1487, 1376, 1180, 1327, 904,  1230, 1668,
                                          1338, 1497, 1122, 1325, 1530, 1250, 1390, 414};
static_assert(kPipeSv.size() == kPipeUserCode && kLiningSv.size() == kLiningUserCode &&
              kFluidSv.size() == kFluidUserCode);

struct SensorRecord {
    double wedgeSv;         // m/s
    double wedgeAngle;      // degrees from the normal of the pipe surface
    double exitOffset;      // mm: horizontal run of the beam inside one sensor
    double mountingOffset;  // mm: taken off the span once per sensor
};

// By sensor code; the records are the same in every edition, only the list texts differ.
constexpr std::array<SensorRecord, kSensorCount> kSensors{{
    {2500, 42, 5.92, 6.46},
    {2500, 42, 5.92, 6.46},
    {2500, 42, 5.92, 6.46},
    {2500, 42, 5.92, 6.46},
    {2505, 42, 9.07, 27.0},
    {2505, 42, 4.5, 13.5},
    {2505, 42, 9.07, 27.0},
    {2505, 42, 16.4, 16.4},
    {2505, 42, 16.4, 16.4},
    {2500, 42, 5.58, 16.4},
    {2500, 42, 5.58, 13.9},
    {2830, 49, 9.2, 20.2},
}};

// Sensors mounted on a rail with 3 mm steps: their spacing is a whole number of steps.
constexpr double kStepMm = 3;
bool IsStepSensor(int sensorType) {
    return sensorType == 2 || sensorType == 3;
}

struct NumberField {
    Field field;
    Quantity quantity;
    const char* metricLower;
    const char* metricUpper;
    const char* englishLower;
    const char* englishUpper;
};

constexpr std::array<NumberField, 6> kNumberFields{{
    {Field::OuterDiameter, Quantity::Length, "6.00", "6200.00", "0.2362", "244.100"},
    {Field::PipeSv, Quantity::Velocity, "1000", "3700", "3280", "12140"},
    {Field::WallThickness, Quantity::Length, "0.10", "100.00", "0.0039", "3.9380"},
    {Field::LiningSv, Quantity::Velocity, "1000", "3700", "3280", "12140"},
    {Field::LiningThickness, Quantity::Length, "0.01", "100.00", "0.0003", "3.9380"},
    {Field::FluidSv, Quantity::Velocity, "300", "2500", "984", "8203"},
}};

const NumberField& NumberFieldOf(Field field) {
    const auto* found = std::find_if(kNumberFields.begin(), kNumberFields.end(),
                                     [field](const NumberField& f) { return f.field == field; });
    Q_ASSERT(found != kNumberFields.end());
    return *found;
}

double FncInchToMm(double x) {
    return x / 0.0393700787;
}
double FncFtsToMs(double x) {
    return x / 3.28083989;
}
double FncMmToInch(double x) {
    return x * 0.0393700787;
}

double ToMetric(Quantity quantity, double englishValue) {
    return quantity == Quantity::Length ? FncInchToMm(englishValue) : FncFtsToMs(englishValue);
}

// Reads the inputs one after the other and keeps the first refusal; after a refusal it
// answers harmless values so that reading can go on without a check at every step.
class InputReader {
public:
    explicit InputReader(qint16 unitFlag) : unitFlag_(unitFlag) {}

    // The typed value in mm or m/s.
    double Number(Field field, const QString& text) {
        const Problem problem = CheckFieldText(field, text, unitFlag_);
        if (problem != Problem::None) {
            Refuse(field, problem);
            return 0;
        }
        const double value = *ParseNumber(text);
        return unitFlag_ == 0 ? value : ToMetric(FieldQuantity(field), value);
    }

    // The list code, usable as an index even after a refusal.
    int Code(Field field, int code, int count) {
        if (code >= 0 && code < count) return code;
        Refuse(field, Problem::OutOfRange);
        return 0;
    }

    // The table's velocity, or the typed one while the list holds its user item (the code
    // just past the table).
    template <std::size_t N>
    double SoundVelocity(int code, const std::array<double, N>& table, Field typedField, const QString& text) {
        return code == int(N) ? Number(typedField, text) : table[code];
    }

    const std::optional<Refusal>& refusal() const { return refusal_; }

private:
    void Refuse(Field field, Problem problem) {
        if (!refusal_) refusal_ = Refusal{field, problem};
    }

    qint16 unitFlag_;
    std::optional<Refusal> refusal_;
};

// mm and m/s.
struct Pipe {
    double outerDiameter = 0;
    double wallThickness = 0;
    double liningThickness = 0;
    double pipeSv = 0;
    double liningSv = 0;
    double fluidSv = 0;
};

struct Reading {
    Pipe pipe;
    int mount = 0;
    int sensor = 0;
};

// In the order of the required-input marks, so that the first refusal is the first field.
Reading ReadInputs(const Input& in, InputReader& reader) {
    Reading r;
    r.pipe.outerDiameter = reader.Number(Field::OuterDiameter, in.outerDiameter);
    const int pipe = reader.Code(Field::PipeMaterial, in.pipeMaterial, kPipeMaterialCount);
    r.pipe.pipeSv = reader.SoundVelocity(pipe, kPipeSv, Field::PipeSv, in.pipeSv);
    r.pipe.wallThickness = reader.Number(Field::WallThickness, in.wallThickness);
    r.mount = reader.Code(Field::SensorMount, in.sensorMount, kMountCount);
    r.sensor = reader.Code(Field::SensorType, in.sensorType, kSensorCount);
    const int lining = reader.Code(Field::LiningMaterial, in.liningMaterial, kLiningCount);
    r.pipe.liningSv = reader.SoundVelocity(lining, kLiningSv, Field::LiningSv, in.liningSv);
    if (lining != kNoLining) r.pipe.liningThickness = reader.Number(Field::LiningThickness, in.liningThickness);
    const int fluid = reader.Code(Field::Fluid, in.fluid, kFluidCount);
    r.pipe.fluidSv = reader.SoundVelocity(fluid, kFluidSv, Field::FluidSv, in.fluidSv);
    return r;
}

// Snell's law from the wedge into a layer; a layer without a sound velocity bends nothing.
double RefractedAngle(double layerSv, const SensorRecord& sensor, double wedgeAngle) {
    return layerSv != 0 ? FncASin((layerSv / sensor.wedgeSv) * std::sin(wedgeAngle)) : 0;
}

double Bore(const Pipe& p) {
    return p.outerDiameter - ((p.liningThickness + p.wallThickness) + (p.liningThickness + p.wallThickness));
}

// The distance between the sensors (mm); V mounting crosses the bore twice, Z once.
double Span(const Pipe& p, const SensorRecord& sensor, int mount) {
    const double pi = 4 * std::atan(1.0);
    const double wedgeAngle = (sensor.wedgeAngle / 180) * pi;
    const double wallRun = std::tan(RefractedAngle(p.pipeSv, sensor, wedgeAngle)) * p.wallThickness;
    const double liningRun = std::tan(RefractedAngle(p.liningSv, sensor, wedgeAngle)) * p.liningThickness;
    const double boreRun = Bore(p) * std::tan(RefractedAngle(p.fluidSv, sensor, wedgeAngle));
    const double oneSensorRun = (wallRun + sensor.exitOffset) + liningRun;
    const double offsets = sensor.mountingOffset * 2;
    return mount == 0 ? ((oneSensorRun + boreRun) * 2) - offsets : ((oneSensorRun * 2) + boreRun) - offsets;
}

// A pipe with no bore, or a span the sensors cannot be mounted at, has no spacing.
std::optional<Refusal> ImpossibleGeometry(const Pipe& p, double span) {
    if (p.outerDiameter - 2 * p.wallThickness <= 0) return Refusal{Field::WallThickness, Problem::NoSpacing};
    if (Bore(p) <= 0) return Refusal{Field::LiningThickness, Problem::NoSpacing};
    if (span < 0) return Refusal{Field::OuterDiameter, Problem::NoSpacing};
    return std::nullopt;
}

QLocale WithThousandsSeparator(QLocale locale) {
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale;
}

}  // namespace

Outcome CalculateSpacing(const Input& input, const QLocale& locale) {
    InputReader reader(input.unitFlag);
    const Reading reading = ReadInputs(input, reader);
    if (reader.refusal()) return *reader.refusal();
    const double span = Span(reading.pipe, kSensors[reading.sensor], reading.mount);
    if (const auto refusal = ImpossibleGeometry(reading.pipe, span)) return *refusal;
    return ShowSpacing(span, reading.sensor, input.unitFlag, locale);
}

Spacing ShowSpacing(double spanMm, int sensorType, qint16 unitFlag, const QLocale& locale) {
    Spacing shown;
    shown.spanMm = spanMm;
    const bool english = unitFlag != 0;
    if (IsStepSensor(sensorType)) {
        const qint64 steps = qint64(std::trunc(spanMm / kStepMm));
        const double stepsMm = double(steps) * kStepMm;
        shown.steps = steps;
        shown.stepText = NumberText(double(steps));
        shown.spacingText = NumberText(english ? TruncDecimals(FncMmToInch(stepsMm), 3) : stepsMm);
    } else {
        const int decimals = english ? 3 : 2;
        const double value = TruncDecimals(english ? FncMmToInch(spanMm) : spanMm, decimals);
        shown.spacingText = WithThousandsSeparator(locale).toString(value, 'f', decimals);
    }
    return shown;
}

Quantity FieldQuantity(Field numberField) {
    return NumberFieldOf(numberField).quantity;
}

LimitTexts FieldLimits(Field numberField, qint16 unitFlag) {
    const NumberField& f = NumberFieldOf(numberField);
    if (unitFlag == 0) return {QString::fromLatin1(f.metricLower), QString::fromLatin1(f.metricUpper)};
    return {QString::fromLatin1(f.englishLower), QString::fromLatin1(f.englishUpper)};
}

Problem CheckFieldText(Field numberField, const QString& text, qint16 unitFlag) {
    const int verdict = CheckNumText(text, qint32(text.size()));
    if (verdict == 1) return Problem::Empty;
    const std::optional<double> value = ParseNumber(text);
    if (verdict != 0 || !value) return Problem::NotNumber;
    const LimitTexts limits = FieldLimits(numberField, unitFlag);
    if (*value < *ParseNumber(limits.lower) || *value > *ParseNumber(limits.upper)) return Problem::OutOfRange;
    return Problem::None;
}

QString UnitName(Quantity quantity, qint16 unitFlag) {
    const auto& names = unitFlag == 0 ? unit_names::kMetricLength : unit_names::kEnglishLength;
    return QString::fromLatin1(names[quantity == Quantity::Length ? 0 : 1]);
}

double FncASin(double x) {
    return std::atan(x / std::sqrt(-x * x + 1));
}

}  // namespace spacing
