/*
 * Tests the unit queries that read one holding register over the main port, plus the unit-system
 * panel, model detection, the unit-name lists and the caption-clearing procedures. The main port
 * is routed to a simulated instrument, which records every request byte for byte and can be told
 * to stay silent. init() rebuilds that instrument and the port settings before each test, and sets
 * every watched global to a distinct marker so that any write shows. The query tests share one
 * table of queries, built by AddQueryColumns and AddQueryRows, and each test checks the returned
 * value, the requests sent and which globals changed.
 */
#include <QtTest>
#include <functional>

#include "core/globals.h"
#include "core/saved_values.h"
#include "core/strings.h"
#include "core/units.h"
#include "tests/support/fixtures.h"
#include "tests/support/fixtures_host_window.h"
#include "tests/support/sim_instrument.h"
#include "tests/support/sim_port.h"

using Query = std::function<qint32()>;
using Procedure = std::function<void()>;
// These declarations let std::function objects and pointer types travel through QTest data columns
// and come back out with QFETCH.
Q_DECLARE_METATYPE(Query)
Q_DECLARE_METATYPE(Procedure)
Q_DECLARE_METATYPE(QStringList*)
Q_DECLARE_METATYPE(QList<QString*>)

namespace {

// LangOffset values. LoadResString adds the offset to the id, so kEnglish selects the English half
// of the string table.
constexpr int kJapanese = 0;
constexpr int kEnglish = 5000;
// The instrument answers on this station, and init() sets StationNo to match it, so the queries
// without a station argument reach it.
constexpr int kOwnStation = 3;     // StationNo "03"
// A station other than StationNo, so the Get* queries must use the station they are given to get
// any answer.
constexpr int kOtherStation = 12;  // passed by the caller

// The globals the queries may write, in the order of GlobalValues().
enum Global {
    // Rows whose query writes no global use kNoGlobal, and their expected snapshot stays as it
    // was. The other values index GlobalValues(), so their order must match that list.
    kNoGlobal = -1,
    kUnitFlag,
    kOperationMode,
    kRangeUnitSel0,
    kRangeUnitSel1,
    kRangeUnitSel2,
    kRangeKindSel0,
    kRangeKindSel1,
    kRangeKindSel2,
    kTotalUnitSel0,
    kTotalUnitSel1,
    kTotalUnitSel2,
    kHeatFlowUnit,
    kHeatTotalUnit,
    kTempUnit,
    kModelFlag,
    kVariantReg,
};

// A snapshot widened to qint32, so a single QCOMPARE covers all sixteen globals. Reordering it
// breaks the Global indices.
QList<qint32> GlobalValues() {
    return {UnitFlag,        OperationMode,   RangeUnitSel[0], RangeUnitSel[1], RangeUnitSel[2], RangeKindSel[0],
            RangeKindSel[1], RangeKindSel[2], TotalUnitSel[0], TotalUnitSel[1], TotalUnitSel[2], HeatFlowUnit,
            HeatTotalUnit,   TempUnit,        ModelFlag,       VariantReg};
}

// Distinct values no register of the tests holds, so that any write shows.
void SetGlobalsToMarkers() {
    // The fifteen qint16 globals get 40 to 54 in list order, so UnitFlag gets 40. None of these is
    // a register value the tests use, such as 1, 0xFFFF or 0 to 9.
    qint16 marker = 40;
    for (qint16* global : {&UnitFlag, &OperationMode, &RangeUnitSel[0], &RangeUnitSel[1], &RangeUnitSel[2],
                           &RangeKindSel[0], &RangeKindSel[1], &RangeKindSel[2], &TotalUnitSel[0], &TotalUnitSel[1],
                           &TotalUnitSel[2], &HeatFlowUnit, &HeatTotalUnit, &TempUnit, &ModelFlag})
        *global = marker++;
    // VariantReg is not in the qint16 pointer list and gets the next marker, 55.
    VariantReg = marker;
}

// A read of one holding register as it goes on the wire: station, 03, address, count 1, CRC.
QByteArray ReadRequest(int station, const char* addressHex) {
    // For ReadRequest(3, "0100") the body is 03 03 01 00 00 01: station, function 03, the address
    // big-endian, then a count of one register. sim::WithCrc then appends the CRC.
    QByteArray body;
    body.append(char(station)).append('\x03').append(QByteArray::fromHex(addressHex)).append('\x00').append('\x01');
    return sim::WithCrc(body);
}

// Every saved caption, so clearProcedures can check both that a clear empties its own captions and
// that it leaves all the others alone.
QList<QString*> AllUnitCaptions() {
    return {&Prm_PROCESS_SETTING_SENSOR_SPACING_Unit,
            &Prm_PROCESS_SETTING_OUTER_DIAMETER_Unit,
            &Prm_PROCESS_SETTING_PIPE_S_V_Unit,
            &Prm_PROCESS_SETTING_WALL_THICKNESS_Unit,
            &Prm_PROCESS_SETTING_LINING_S_V_Unit,
            &Prm_PROCESS_SETTING_LINING_THICKNESS_Unit,
            &Prm_PROCESS_SETTING_FLUID_S_V_Unit,
            &Prm_PROCESS_SETTING_VISCOSITY_Unit,
            &Prm_HEAT_SETTING_SWITCHTEMP_Unit,
            &Prm_HEAT_SETTING_HYSTERESIS_Unit,
            &Prm_HEAT_SETTING_CONFIGSUPPLYTEMP_Unit,
            &Prm_HEAT_SETTING_CONFIGRETURNTEMP_Unit,
            &Prm_HEAT_SETTING_SUPPLYTEMPZERO_Unit,
            &Prm_HEAT_SETTING_SUPPLYTEMPSPAN_Unit,
            &Prm_HEAT_SETTING_SUPPLYTEMPFILTER_Unit,
            &Prm_HEAT_SETTING_RETURNTEMPZERO_Unit,
            &Prm_HEAT_SETTING_RETURNTEMPSPAN_Unit,
            &Prm_HEAT_SETTING_RETURNTEMPFILTER_Unit,
            &Prm_RANGE_FULL_SCALE1_Unit,
            &Prm_RANGE_FULL_SCALE2_Unit,
            &Prm_RANGE_H_FULL_SCALE1_Unit,
            &Prm_RANGE_H_FULL_SCALE2_Unit,
            &Prm_RANGE_RATE_LIMIT_Unit,
            &Prm_RANGE_LOW_FLOW_OUTPUT_CUT_Unit,
            &Prm_RANGE_ZERO_Unit,
            &Prm_TOTAL_TOTAL_RATE_Unit,
            &Prm_TOTAL_F_TOTAL_PRESET_Unit,
            &Prm_TOTAL_H_TOTAL_RATE_Unit,
            &Prm_TOTAL_H_TOTAL_PRESET_Unit,
            &Prm_TOTAL_TOTAL_PULSE_WIDTH1_Unit,
            &Prm_STATUS_DO_FLOW_SW_HIGH_Unit,
            &Prm_STATUS_DO_FLOW_SW_LOW_Unit,
            &Prm_STATUS_DO_TOTAL_SW_Unit,
            &Prm_STATUS_H_FLOW_SW_HIGH_Unit,
            &Prm_STATUS_H_FLOW_SW_LOW_Unit,
            &Prm_STATUS_H_TOTAL_SW_Unit};
}

// The four heat-setting captions that the "process", "heat set" and "temperature" clears all
// empty.
const QList<QString*> kHeatSetCaptions = {&Prm_HEAT_SETTING_SWITCHTEMP_Unit, &Prm_HEAT_SETTING_HYSTERESIS_Unit,
                                          &Prm_HEAT_SETTING_CONFIGSUPPLYTEMP_Unit,
                                          &Prm_HEAT_SETTING_CONFIGRETURNTEMP_Unit};

}  // namespace

// instrument_ lives for the whole test run. init() replaces its state, and only the port routing
// from initTestCase persists.
class UnitsTest : public QObject {
    Q_OBJECT

    sim::SimInstrument instrument_;

    // Calling this once in initTestCase fetches the shared host window before any test needs it.
    sim::TestHostWindow* Host() { return sim::TestHostWindow::instance(); }

    // After this fault the instrument answers no request, but it still records each one in
    // requests().
    void MakeSilent() { instrument_.injectFault({sim::Fault::Silence, -1, 0}); }

    // The queries with the register they read; `station` is the request's station byte.
    void AddQueryColumns() {
        // Each row's query is a callable returning qint32, so the channel variants can be wrapped
        // in lambdas.
        QTest::addColumn<Query>("query");
        QTest::addColumn<int>("station");
        QTest::addColumn<int>("address");
        // The same address as hex text, used to build the exact request bytes expected on the
        // wire.
        QTest::addColumn<QByteArray>("addressBytes");
        QTest::addColumn<int>("global");    // the Global written on success
        // With RetryCount 1, the attempts value counts the requests a silent instrument receives.
        QTest::addColumn<int>("attempts");  // requests a silent instrument gets with RetryCount 1
    }
    // Channel registers sit in banks at 0, 5000 and 7000. For example, the flow unit is 4 on CH1,
    // 5004 (0x138C) on CH2 and 7004 (0x1B5C) on CH3.
    void AddQueryRows() {
        // Mode 4 gets one attempt with RetryCount 1, mode 0 two.
        constexpr int kUnitQueryMode = 1;
        // Despite their names, these two constants are attempt counts. A silent instrument sees
        // one request from the unit-query group and two from the rest.
        constexpr int kNormalMode = 2;
        // The Global is cast to int because the column is declared as int.
        auto row = [](const char* name, Query query, int station, int address, const char* bytes, Global global,
                      int attempts) {
            QTest::newRow(name) << query << station << address << QByteArray(bytes) << int(global) << attempts;
        };
        // ReadUnitSystem is the only Read* row that gets a single attempt.
        row("ReadUnitSystem", ReadUnitSystem, kOwnStation, 0x0100, "0100", kUnitFlag, kUnitQueryMode);
        row("ReadOperationMode", ReadOperationMode, kOwnStation, 0x003E, "003E", kOperationMode, kNormalMode);
        // ReadVariantReg returns the register but writes no watched global, not even VariantReg.
        row("ReadVariantReg", ReadVariantReg, kOwnStation, 0x03E8, "03E8", kNoGlobal, kNormalMode);
        row(
            "ReadChFlowUnitReg CH1", [] { return ReadChFlowUnitReg(0); }, kOwnStation, 4, "0004", kRangeUnitSel0,
            kNormalMode);
        row(
            "ReadChFlowUnitReg CH2", [] { return ReadChFlowUnitReg(1); }, kOwnStation, 5004, "138C", kRangeUnitSel1,
            kNormalMode);
        row(
            "ReadChFlowUnitReg CH3", [] { return ReadChFlowUnitReg(2); }, kOwnStation, 7004, "1B5C", kRangeUnitSel2,
            kNormalMode);
        row(
            "ReadChRangeKindReg CH1", [] { return ReadChRangeKindReg(0); }, kOwnStation, 2, "0002", kRangeKindSel0,
            kNormalMode);
        row(
            "ReadChRangeKindReg CH2", [] { return ReadChRangeKindReg(1); }, kOwnStation, 5002, "138A", kRangeKindSel1,
            kNormalMode);
        row(
            "ReadChRangeKindReg CH3", [] { return ReadChRangeKindReg(2); }, kOwnStation, 7002, "1B5A", kRangeKindSel2,
            kNormalMode);
        row(
            "ReadChTotalUnitReg CH1", [] { return ReadChTotalUnitReg(0); }, kOwnStation, 64, "0040", kTotalUnitSel0,
            kNormalMode);
        row(
            "ReadChTotalUnitReg CH2", [] { return ReadChTotalUnitReg(1); }, kOwnStation, 5064, "13C8", kTotalUnitSel1,
            kNormalMode);
        row(
            "ReadChTotalUnitReg CH3", [] { return ReadChTotalUnitReg(2); }, kOwnStation, 7064, "1B98", kTotalUnitSel2,
            kNormalMode);
        row("ReadHeatFlowUnit", ReadHeatFlowUnit, kOwnStation, 0x04B6, "04B6", kHeatFlowUnit, kNormalMode);
        row("ReadHeatTotalUnit", ReadHeatTotalUnit, kOwnStation, 0x04B8, "04B8", kHeatTotalUnit, kNormalMode);
        row("ReadTempUnit", ReadTempUnit, kOwnStation, 0x04B4, "04B4", kTempUnit, kNormalMode);
        // The Get* rows go to kOtherStation and write no global. GetUnitSystem and the channel
        // Get* rows get one attempt, while the heat and temperature Get* rows get two.
        row(
            "GetUnitSystem", [] { return GetUnitSystem(kOtherStation); }, kOtherStation, 0x0100, "0100", kNoGlobal,
            kUnitQueryMode);
        row(
            "GetChFlowUnit CH1", [] { return GetChFlowUnit(kOtherStation, 0); }, kOtherStation, 4, "0004", kNoGlobal,
            kUnitQueryMode);
        row(
            "GetChFlowUnit CH3", [] { return GetChFlowUnit(kOtherStation, 2); }, kOtherStation, 7004, "1B5C", kNoGlobal,
            kUnitQueryMode);
        row(
            "GetChTotalUnit CH2", [] { return GetChTotalUnit(kOtherStation, 1); }, kOtherStation, 5064, "13C8",
            kNoGlobal, kUnitQueryMode);
        row(
            "GetChTotalUnit CH3", [] { return GetChTotalUnit(kOtherStation, 2); }, kOtherStation, 7064, "1B98",
            kNoGlobal, kUnitQueryMode);
        row(
            "GetHeatFlowUnit", [] { return GetHeatFlowUnit(kOtherStation); }, kOtherStation, 0x04B6, "04B6", kNoGlobal,
            kNormalMode);
        row(
            "GetHeatTotalUnit", [] { return GetHeatTotalUnit(kOtherStation); }, kOtherStation, 0x04B8, "04B8",
            kNoGlobal, kNormalMode);
        row(
            "GetTempUnit", [] { return GetTempUnit(kOtherStation); }, kOtherStation, 0x04B4, "04B4", kNoGlobal,
            kNormalMode);
    }

private slots:
    // The port must be routed to the simulation before the host window opens it.
    void initTestCase() {
        sim::RouteMainPortTo(instrument_);
        Host();
    }

    // Every test starts from a fresh instrument on station 3, RetryCount 0 (so one request per
    // query) and English texts. Every watched global holds its marker except UnitFlag.
    void init() {
        // Starting from a default-constructed instrument keeps requests() counting from this
        // test's first request.
        instrument_ = sim::SimInstrument();
        instrument_.setStation(kOwnStation);
        StationNo = "03";
        CommSpeed = "9600";
        CommSettings = "9600,O,8,1";
        RetryCount = 0;
        LangOffset = kEnglish;
        SetGlobalsToMarkers();
        // UnitFlag is set to metric after the markers are written. Value 1 is unaffected by the
        // metric rule of ReadChTotalUnitReg, while marker 40 would be neither system.
        UnitFlag = 0;
        // The tests rely on an open port, so a failed open aborts the test here.
        QVERIFY(Host()->OpenPort(1, CommSettings));
    }

    // Every query sends one read of one register to its station and answers the value,
    // writing its own global and no other.
    void queryReadsOneRegister_data() {
        AddQueryColumns();
        AddQueryRows();
    }
    void queryReadsOneRegister() {
        QFETCH(Query, query);
        QFETCH(int, station);
        QFETCH(int, address);
        QFETCH(QByteArray, addressBytes);
        QFETCH(int, global);
        instrument_.setStation(station);
        // The expected snapshot changes only at the row's global, so a query that writes any other
        // global fails the comparison.
        const qint16 value = 1;  // a valid code of every register, unit system and mode included
        instrument_.setHolding(address, quint16(value));
        QList<qint32> expectedGlobals = GlobalValues();
        if (global != kNoGlobal) expectedGlobals[global] = value;

        QCOMPARE(query(), qint32(value));
        // Exactly one request, byte for byte, proves both the station and the address and rules
        // out any extra reads.
        QCOMPARE(instrument_.requests(), QList<QByteArray>{ReadRequest(station, addressBytes.constData())});
        QCOMPARE(GlobalValues(), expectedGlobals);
    }

    // A register holding 0xFFFF reads as -1, like a failure, but the global takes it.
    void allOnesReadAsMinusOne_data() {
        AddQueryColumns();
        AddQueryRows();
    }
    void allOnesReadAsMinusOne() {
        QFETCH(Query, query);
        QFETCH(int, station);
        QFETCH(int, address);
        QFETCH(int, global);
        instrument_.setStation(station);
        // Read as signed 16 bits, 0xFFFF is -1, the same value a failed read returns. Only the
        // global writes tell the two cases apart.
        instrument_.setHolding(address, 0xFFFF);
        QList<qint32> expectedGlobals = GlobalValues();
        if (global != kNoGlobal) expectedGlobals[global] = -1;

        QCOMPARE(query(), -1);
        QCOMPARE(GlobalValues(), expectedGlobals);
    }

    // A silent instrument: -1, no global written, and the attempts of the query's mode.
    void silentInstrument_data() {
        AddQueryColumns();
        AddQueryRows();
    }
    void silentInstrument() {
        QFETCH(Query, query);
        QFETCH(int, station);
        QFETCH(int, attempts);
        instrument_.setStation(station);
        MakeSilent();
        // RetryCount 1 makes each query's own attempt count visible in requests().size().
        RetryCount = 1;
        const QList<qint32> before = GlobalValues();

        QCOMPARE(query(), -1);
        QCOMPARE(instrument_.requests().size(), attempts);
        QCOMPARE(GlobalValues(), before);
        // A failed read leaves an error text in CommError, while the watched globals keep their
        // markers.
        QVERIFY(!CommError.isEmpty());
    }

    // Valid channels are 0 to 2. The rows probe 3 and -1 on both the Read* and the Get* forms.
    void channelOutsideRangeSendsNothing_data() {
        QTest::addColumn<Query>("query");
        QTest::newRow("ReadChFlowUnitReg 3") << Query([] { return ReadChFlowUnitReg(3); });
        QTest::newRow("ReadChRangeKindReg -1") << Query([] { return ReadChRangeKindReg(-1); });
        QTest::newRow("ReadChTotalUnitReg 3") << Query([] { return ReadChTotalUnitReg(3); });
        QTest::newRow("GetChFlowUnit 3") << Query([] { return GetChFlowUnit(kOwnStation, 3); });
        QTest::newRow("GetChTotalUnit -1") << Query([] { return GetChTotalUnit(kOwnStation, -1); });
    }
    // Out-of-range channels return -1 before any request goes out, and write no global.
    void channelOutsideRangeSendsNothing() {
        QFETCH(Query, query);
        const QList<qint32> before = GlobalValues();
        QCOMPARE(query(), -1);
        QVERIFY(instrument_.requests().isEmpty());
        QCOMPARE(GlobalValues(), before);
    }

    // In the metric system the English-only totalizer code 8 reads as 0.
    void totalUnitMetricRule_data() {
        QTest::addColumn<int>("unitFlag");
        QTest::addColumn<int>("ch");
        QTest::addColumn<int>("registerValue");
        QTest::addColumn<int>("expected");
        QTest::newRow("metric 8 CH1") << 0 << 0 << 8 << 0;
        QTest::newRow("metric 8 CH3") << 0 << 2 << 8 << 0;
        QTest::newRow("English 8") << 1 << 0 << 8 << 8;
        QTest::newRow("metric 7") << 0 << 1 << 7 << 7;
        QTest::newRow("metric 9") << 0 << 0 << 9 << 9;
    }
    void totalUnitMetricRule() {
        QFETCH(int, unitFlag);
        QFETCH(int, ch);
        QFETCH(int, registerValue);
        QFETCH(int, expected);
        // Register bases of CH1, CH2 and CH3, added to 64, the total unit register.
        constexpr int kBank[] = {0, 5000, 7000};
        instrument_.setHolding(64 + kBank[ch], quint16(registerValue));
        UnitFlag = qint16(unitFlag);
        // For the "metric 8 CH3" row, register 7064 holds 8. ReadChTotalUnitReg returns 0 and
        // stores 0 in TotalUnitSel[2], while GetChTotalUnit returns the raw 8 without the rule.
        QCOMPARE(ReadChTotalUnitReg(qint16(ch)), expected);
        QCOMPARE(int(TotalUnitSel[ch]), expected);
        QCOMPARE(GetChTotalUnit(kOwnStation, qint16(ch)), registerValue);
    }

    void unitSystemPanel_data() {
        QTest::addColumn<int>("langOffset");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("registerValue");
        QTest::addColumn<int>("expectedFlag");
        QTest::addColumn<QString>("expectedPanel");
        // This matches the UnitFlag value the test sets beforehand, so the silent row proves the
        // flag was not written.
        const int before = 40;
        const QString untouched = QStringLiteral("untouched");
        QTest::newRow("metric") << kEnglish << false << 0 << 0 << "METRIC";
        QTest::newRow("English") << kEnglish << false << 1 << 1 << "ENGLISH";
        // In Japanese mode the panel shows string 2270 at offset 0, the Japanese counterpart of
        // "ENGLISH".
        QTest::newRow("English in Japanese mode") << kJapanese << false << 1 << 1 << StringTableEntry(2270);
        QTest::newRow("other value") << kEnglish << false << 2 << 2 << untouched;
        // A value of 0xFFFF stores -1 in UnitFlag, while the values 2 and -1 leave the panel text
        // as it was.
        QTest::newRow("all ones") << kEnglish << false << 0xFFFF << -1 << untouched;
        QTest::newRow("silent") << kEnglish << true << 1 << before << untouched;
    }
    void unitSystemPanel() {
        QFETCH(int, langOffset);
        QFETCH(bool, silent);
        QFETCH(int, registerValue);
        QFETCH(int, expectedFlag);
        QFETCH(QString, expectedPanel);
        LangOffset = qint16(langOffset);
        UnitFlag = 40;
        // A known panel text set beforehand shows whether ReadUnitSystem updates the panel.
        Host()->ShowUnitSystem(QStringLiteral("untouched"));
        instrument_.setHolding(0x0100, quint16(registerValue));
        if (silent) MakeSilent();

        ReadUnitSystem();
        QCOMPARE(int(UnitFlag), expectedFlag);
        QCOMPARE(Host()->UnitSystem(), expectedPanel);
    }

    // GetUnitSystem returns the code but does not update the panel.
    void getUnitSystemLeavesPanel() {
        Host()->ShowUnitSystem(QStringLiteral("untouched"));
        instrument_.setStation(kOtherStation);
        instrument_.setHolding(0x0100, 1);
        QCOMPARE(GetUnitSystem(kOtherStation), 1);
        QCOMPARE(Host()->UnitSystem(), QStringLiteral("untouched"));
    }

    void showUnitSystemPanel_data() {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << 0 << "METRIC";
        QTest::newRow("1") << 1 << "ENGLISH";
        QTest::newRow("2") << 2 << "untouched";
        QTest::newRow("-1") << -1 << "untouched";
    }
    // Only flags 0 and 1 set a panel text, using the English strings that init() selects. Other
    // flags leave it unchanged.
    void showUnitSystemPanel() {
        QFETCH(int, flag);
        QFETCH(QString, expected);
        Host()->ShowUnitSystem(QStringLiteral("untouched"));
        ShowUnitSystemPanel(qint16(flag));
        QCOMPARE(Host()->UnitSystem(), expected);
    }

    // Negative specification words are given as their 16-bit patterns. For example, 0xFFFB is -5
    // and 0x8000 is -32768. A silent instrument gives -1.
    void readModelReg_data() {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("specificationWord");
        QTest::addColumn<int>("expected");
        QTest::newRow("181") << false << 181 << 0;
        QTest::newRow("182") << false << 182 << 1;
        QTest::newRow("280") << false << 280 << 1;
        QTest::newRow("281") << false << 281 << 0;
        QTest::newRow("282") << false << 282 << 1;
        QTest::newRow("381") << false << 381 << 0;
        QTest::newRow("0") << false << 0 << 0;
        QTest::newRow("-5") << false << 0xFFFB << 0;
        QTest::newRow("-32687") << false << 0x8051 << 0;
        QTest::newRow("-32768") << false << 0x8000 << 0;
        QTest::newRow("32767") << false << 0x7FFF << 1;
        QTest::newRow("silent") << true << 182 << -1;
    }
    // Read directly, the model code leaves ModelFlag alone.
    void readModelReg() {
        QFETCH(bool, silent);
        QFETCH(int, specificationWord);
        QFETCH(int, expected);
        instrument_.setHolding(0x0148, quint16(specificationWord));
        if (silent) MakeSilent();
        const QList<qint32> before = GlobalValues();

        QCOMPARE(ReadModelReg(), expected);
        // Only the first request is checked, and it must be the read of 0x0148.
        QCOMPARE(instrument_.requests().first(), ReadRequest(kOwnStation, "0148"));
        QCOMPARE(GlobalValues(), before);
    }

    void modelType_data() {
        QTest::addColumn<int>("specificationWord");
        QTest::addColumn<int>("measurementMode");  // -1: the second request goes unanswered
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("modelFlag");
        QTest::addColumn<int>("variantReg");  // -99: left at its value before
        QTest::addColumn<int>("requests");
        // In the rows where ModelFlag becomes 0, a second read of 0x03E8 follows: modes 0 to 2
        // give 1 to 3, and mode 3 or no answer gives -1. In every such row VariantReg takes the
        // mode read, -1 when unanswered.
        QTest::newRow("full model, one path") << 181 << 0 << 1 << 0 << 0 << 2;
        QTest::newRow("full model, two paths") << 281 << 1 << 2 << 0 << 1 << 2;
        QTest::newRow("full model, two pipes") << 0 << 2 << 3 << 0 << 2 << 2;
        QTest::newRow("full model, mode 3") << 0xFFFB << 3 << -1 << 0 << 3 << 2;
        QTest::newRow("full model, mode unanswered") << 181 << -1 << -1 << 0 << -1 << 2;
        // In the rows where ModelFlag becomes 1, the model is decided from the first read alone.
        // The result is 1 and VariantReg is not touched.
        QTest::newRow("smaller model 182") << 182 << 2 << 1 << 1 << -99 << 1;
        QTest::newRow("smaller model 282") << 282 << 1 << 1 << 1 << -99 << 1;
        QTest::newRow("silent") << -1 << 2 << -1 << -1 << -99 << 1;
    }
    void modelType() {
        QFETCH(int, specificationWord);
        QFETCH(int, measurementMode);
        QFETCH(int, expected);
        QFETCH(int, modelFlag);
        QFETCH(int, variantReg);
        QFETCH(int, requests);
        const qint32 variantBefore = VariantReg;
        // When the instrument is silent the holding value does not matter. The row's -1 only
        // selects silence.
        if (specificationWord < 0) MakeSilent();
        instrument_.setHolding(0x0148, quint16(specificationWord));
        if (measurementMode < 0) {
            // As the column comment states, these two faults leave the second request, the read of
            // 0x03E8, unanswered.
            instrument_.injectFault({sim::Fault::None, 1, 0});
            instrument_.injectFault({sim::Fault::Silence, 1, 0});
        }
        instrument_.setHolding(0x03E8, quint16(measurementMode));

        QCOMPARE(GetModelType(), expected);
        QCOMPARE(int(ModelFlag), modelFlag);
        // -99 marks rows where VariantReg must keep the marker it had before the call.
        QCOMPARE(VariantReg, variantReg == -99 ? variantBefore : variantReg);
        const QList<QByteArray> expectedRequests =
            QList<QByteArray>{ReadRequest(kOwnStation, "0148"), ReadRequest(kOwnStation, "03E8")}.first(requests);
        QCOMPARE(instrument_.requests(), expectedRequests);
    }

    void flowUnitNames_data() {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QStringList>("sample");  // codes 0, 8 and 17
        QTest::newRow("metric") << 0 << QStringList{"L/s", "m3/h", "MBBL/d"};
        QTest::newRow("English") << 1 << QStringList{"gal/s", "ft3/h", "MBBL/d"};
        QTest::newRow("other flag") << 2 << QStringList{"gal/s", "ft3/h", "MBBL/d"};
    }
    void flowUnitNames() {
        QFETCH(int, flag);
        QFETCH(QStringList, sample);
        SetFlowUnitNames(qint16(flag));
        // The list always has 18 entries. Any flag other than 0 gives the English names.
        QCOMPARE(FlowUnitNames.size(), 18);
        QCOMPARE((QStringList{FlowUnitNames[0], FlowUnitNames[8], FlowUnitNames[17]}), sample);
    }

    // The English list has nine names and the metric list eight. "English then metric" proves the
    // second fill replaces the list rather than leaving "ACRf" behind.
    void totalUnitNamesFollowLastFill_data() {
        QTest::addColumn<int>("firstFlag");
        QTest::addColumn<int>("secondFlag");
        QTest::addColumn<QStringList>("expected");
        const QStringList metric{"mL", "L", "m3", "km3", "Mm3", "mBBL", "BBL", "kBBL"};
        const QStringList english{"gal", "kgal", "ft3", "kft3", "Mft3", "mBBL", "BBL", "kBBL", "ACRf"};
        QTest::newRow("English then metric") << 1 << 0 << metric;
        QTest::newRow("metric then English") << 0 << 1 << english;
        // Flag 3 gets the English names, just as any flag other than 0 does.
        QTest::newRow("metric then other flag") << 0 << 3 << english;
    }
    void totalUnitNamesFollowLastFill() {
        QFETCH(int, firstFlag);
        QFETCH(int, secondFlag);
        QFETCH(QStringList, expected);
        SetTotalUnitNames(qint16(firstFlag));
        SetTotalUnitNames(qint16(secondFlag));
        QCOMPARE(TotalUnitNames, expected);
    }

    void lengthUnitNames_data() {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QStringList>("expected");
        // Only the last name, "Vpp", is the same in both systems.
        QTest::newRow("metric") << 0 << QStringList{"mm", "m/s", "E-6m2/s", "Vpp"};
        QTest::newRow("English") << 1 << QStringList{"inch", "ft/s", "E-6ft2/s", "Vpp"};
    }
    void lengthUnitNames() {
        QFETCH(int, flag);
        QFETCH(QStringList, expected);
        SetLengthUnitNames(qint16(flag));
        QCOMPARE(LengthUnitNames, expected);
    }

    // The heat lists are the same in both languages; the temperature list follows the language.
    void languageBoundUnitNames_data() {
        QTest::addColumn<int>("langOffset");
        QTest::addColumn<Procedure>("fill");
        QTest::addColumn<QStringList*>("names");
        QTest::addColumn<QStringList>("expected");
        const QStringList heatFlow{"MJ/h", "GJ/h", "BTU/h", "kBTU/h", "MBTU/h", "kWh", "MWh"};
        const QStringList heatTotal{"MJ", "GJ", "BTU", "kBTU", "MBTU", "kW", "MW"};
        for (int offset : {kJapanese, kEnglish}) {
            QTest::addRow("heat flow %d", offset)
                << offset << Procedure(SetHeatFlowUnitNames) << &HeatFlowUnitNames << heatFlow;
            QTest::addRow("heat total %d", offset)
                << offset << Procedure(SetHeatTotalUnitNames) << &HeatTotalUnitNames << heatTotal;
        }
        QTest::newRow("temperature Japanese") << kJapanese << Procedure(SetTempUnitNames) << &TempUnitNames
                                              << QStringList{QString::fromUtf8("℃"), "K", "F"};
        QTest::newRow("temperature English")
            << kEnglish << Procedure(SetTempUnitNames) << &TempUnitNames << QStringList{"degC", "K", "F"};
    }
    void languageBoundUnitNames() {
        QFETCH(int, langOffset);
        QFETCH(Procedure, fill);
        QFETCH(QStringList*, names);
        QFETCH(QStringList, expected);
        LangOffset = qint16(langOffset);
        *names = QStringList{"stale", "stale", "stale", "stale", "stale", "stale", "stale", "stale", "stale"};
        fill();
        QCOMPARE(*names, expected);
    }

    void clearProcedures_data() {
        QTest::addColumn<Procedure>("clear");
        QTest::addColumn<QList<QString*>>("emptied");
        QTest::newRow("flow") << Procedure(ClearFlowUnitTexts)
                              << QList<QString*>{&Prm_RANGE_FULL_SCALE1_Unit,    &Prm_RANGE_FULL_SCALE2_Unit,
                                                 &Prm_RANGE_RATE_LIMIT_Unit,     &Prm_RANGE_LOW_FLOW_OUTPUT_CUT_Unit,
                                                 &Prm_RANGE_ZERO_Unit,           &Prm_STATUS_DO_FLOW_SW_HIGH_Unit,
                                                 &Prm_STATUS_DO_FLOW_SW_LOW_Unit};
        QTest::newRow("total") << Procedure(ClearTotalUnitTexts)
                               << QList<QString*>{&Prm_TOTAL_TOTAL_RATE_Unit, &Prm_TOTAL_F_TOTAL_PRESET_Unit,
                                                  &Prm_STATUS_DO_TOTAL_SW_Unit};
        // Clearing the process captions also empties the four heat-setting captions.
        QTest::newRow("process")
            << Procedure(ClearProcessUnitTexts)
            << QList<QString*>{&Prm_PROCESS_SETTING_SENSOR_SPACING_Unit, &Prm_PROCESS_SETTING_OUTER_DIAMETER_Unit,
                               &Prm_PROCESS_SETTING_PIPE_S_V_Unit,       &Prm_PROCESS_SETTING_WALL_THICKNESS_Unit,
                               &Prm_PROCESS_SETTING_LINING_S_V_Unit,     &Prm_PROCESS_SETTING_LINING_THICKNESS_Unit,
                               &Prm_PROCESS_SETTING_FLUID_S_V_Unit,      &Prm_PROCESS_SETTING_VISCOSITY_Unit} +
                   kHeatSetCaptions;
        QTest::newRow("heat set") << Procedure(ClearHeatSetUnitTexts) << kHeatSetCaptions;
        QTest::newRow("heat flow") << Procedure(ClearHeatFlowUnitTexts)
                                   << QList<QString*>{&Prm_RANGE_H_FULL_SCALE1_Unit, &Prm_RANGE_H_FULL_SCALE2_Unit,
                                                      &Prm_STATUS_H_FLOW_SW_HIGH_Unit, &Prm_STATUS_H_FLOW_SW_LOW_Unit};
        QTest::newRow("heat total") << Procedure(ClearHeatTotalUnitTexts)
                                    << QList<QString*>{&Prm_TOTAL_H_TOTAL_RATE_Unit, &Prm_TOTAL_H_TOTAL_PRESET_Unit,
                                                       &Prm_STATUS_H_TOTAL_SW_Unit};
        // The temperature clear covers the heat-setting captions plus the two zero captions, but
        // not the span or filter captions.
        QTest::newRow("temperature") << Procedure(ClearTempUnitTexts)
                                     << kHeatSetCaptions + QList<QString*>{&Prm_HEAT_SETTING_SUPPLYTEMPZERO_Unit,
                                                                           &Prm_HEAT_SETTING_RETURNTEMPZERO_Unit};
    }
    // Each procedure empties exactly its captions among all the saved unit captions.
    void clearProcedures() {
        QFETCH(Procedure, clear);
        QFETCH(QList<QString*>, emptied);
        // Any non-empty text works here. It only has to differ from the empty string a clear
        // leaves.
        const QString caption = QStringLiteral("m3/h");
        for (QString* unit : AllUnitCaptions()) *unit = caption;
        clear();
        // A caption outside the row's list must keep its text, so a clear that empties too much
        // also fails.
        for (QString* unit : AllUnitCaptions()) QCOMPARE(*unit, emptied.contains(unit) ? QString() : caption);
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(UnitsTest)
#include "tst_units.moc"
