/*
 * Checks the loader protocol's helpers byte by byte, without any port: building frames, the timing
 * values in use, COM port names, module codes, judging a reply and taking its error text, and
 * reading, checking, comparing and saving module files. Each test function takes the rows of its
 * _data partner and compares the helper's result with the value expected in each row.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "firmware/loader_port.h"
#include "firmware/loader_protocol.h"
#include "firmware/module_files.h"
#include "tests/support/fixtures.h"

namespace {

// Spaces in the text are allowed, since QByteArray::fromHex skips characters that are not hex
// digits.
QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

}  // namespace

class LoaderProtocolTest : public QObject {
    Q_OBJECT

private slots:
    void frames_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("bytes");
        // Every frame is STX, the command letter, its fields, two uppercase hex digits of the
        // check, then 'E', 'd', CR, LF; the check is the XOR of the command letter and the fields,
        // so the read request's lone B (42) gives "42".
        QTest::newRow("read request") << loader::ReadRequestFrame() << Hex("02 42 34 32 45 64 0D 0A");
        QTest::newRow("end of module code FC") << loader::EndFrame(0xFC) << Hex("02 43 FC 42 46 45 64 0D 0A");
        // 43 XOR 49 is 0A, written with its leading zero.
        QTest::newRow("check below 10 hex") << loader::EndFrame(0x49) << Hex("02 43 49 30 41 45 64 0D 0A");
        // 3,338 bytes: the length field holds CR LF, and the frame still has all 22 bytes.
        QTest::newRow("start, 3338 bytes") << loader::StartFrame(0xFC, 3, 3338, 0x00030000)
                                           << Hex("02 41 FC 03 00 00 0D 0A 00 03 00 00 20 20 20 20 42 41 45 64 0D 0A");
        // Start fields: module code, slot, four-byte length and four-byte address both high byte
        // first, then four spaces; length 20 is 00 00 00 14.
        QTest::newRow("start, version") << loader::StartFrame(0xEB, 0, 20, 0)
                                        << Hex("02 41 EB 00 00 00 00 14 00 00 00 00 20 20 20 20 42 45 45 64 0D 0A");
        // Length 0F0000 and address FFF80000 both go high byte first.
        QTest::newRow("start, address FFF80000")
            << loader::StartFrame(0xEE, 1, 0x0F0000, 0xFFF80000)
            << Hex("02 41 EE 01 00 0F 00 00 FF F8 00 00 20 20 20 20 41 36 45 64 0D 0A");
        // Data frames carry the bytes unchanged; the check is 42 XOR 41 XOR 42, which is 41.
        QTest::newRow("data") << loader::DataFrame("AB") << Hex("02 42 41 42 34 31 45 64 0D 0A");
        QTest::newRow("data with the odd file's FF")
            << loader::DataFrame(Hex("10 20 30 FF")) << Hex("02 42 10 20 30 FF 42 44 45 64 0D 0A");
    }
    void frames() {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, bytes);
        // Compared as spaced hex so a failure shows which byte differs.
        QCOMPARE(frame.toHex(' '), bytes.toHex(' '));
    }

    // The program's own time-outs and waits (tests shorten a copy of them).
    void programTiming() {
        const loader::Timing timing = loader::TimingInUse();
        QCOMPARE(timing.readIntervalMs, 1000);
        QCOMPARE(timing.startReadTotalMs, 10000);
        QCOMPARE(timing.longReadTotalMs, 300000);
        QCOMPARE(timing.writeMsPerByte, 1.0);
        QCOMPARE(timing.stepWaitMs, 1000);
        QCOMPARE(timing.flashWaitMs, 6000);
    }

    void portNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        // Only COM1 through COM10 give a number here; COM11, COM0, a bare COM and anything after
        // the digits give none, which value_or turns into 0.
        QTest::newRow("COM1") << "COM1" << 1;
        QTest::newRow("COM10") << "COM10" << 10;
        QTest::newRow("COM11") << "COM11" << 0;
        QTest::newRow("COM0") << "COM0" << 0;
        QTest::newRow("no number") << "COM" << 0;
        QTest::newRow("a path") << "COM1/../x" << 0;
    }
    void portNames() {
        QFETCH(QString, name);
        QFETCH(int, number);
        QCOMPARE(loader::PortNumberOf(name).value_or(0), number);
    }

    void moduleCodes() {
        // Slot n downloads with FF minus n and reads back with EF minus n.
        const QList<int> download{loader::DownloadCode(0), loader::DownloadCode(1), loader::DownloadCode(2),
                                  loader::DownloadCode(3)};
        const QList<int> readBack{loader::ReadBackCode(0), loader::ReadBackCode(1), loader::ReadBackCode(2),
                                  loader::ReadBackCode(3)};
        QCOMPARE(download, (QList<int>{0xFF, 0xFE, 0xFD, 0xFC}));
        QCOMPARE(readBack, (QList<int>{0xEF, 0xEE, 0xED, 0xEC}));
    }

    void replies_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("finalLf");
        QTest::addColumn<int>("announced");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("errorReply");
        QTest::addColumn<QString>("text");
        // An error reply: STX, 'E', the text, 0C ending it, then the check, "Ed" and CR LF, 19
        // bytes in all.
        const QByteArray error =
            "\x02"
            "EFLASH BUSY\x0C"
            "24Ed\r\n";
        // The second pair of values is whether the reply must end in LF and the byte count
        // announced, -1 when none is.
        QTest::newRow("acknowledge") << QByteArray(
                                            "\x02"
                                            "A41Ed\r\n")
                                     << true << -1 << true << false << "";
        QTest::newRow("LF alone") << QByteArray("\n") << true << -1 << true << false << "";
        // When an LF is expected, a reply ending in CR is not accepted.
        QTest::newRow("ends in CR") << QByteArray(
                                           "\x02"
                                           "A41Ed\r")
                                    << true << -1 << false << false << "";
        QTest::newRow("nothing") << QByteArray() << false << -1 << false << false << "";
        QTest::newRow("error reply") << error << true << -1 << false << true << "FLASH BUSY";
        // With 6 bytes announced, this 19-byte reply is not the data, and its second byte E makes
        // it an error reply.
        QTest::newRow("error reply to a read-back") << error << false << 6 << false << true << "FLASH BUSY";
        // Without its final LF the error reply is neither accepted nor flagged as an error.
        QTest::newRow("error reply cut before its LF") << error.chopped(1) << true << -1 << false << false << "";
        QTest::newRow("read-back without LF") << Hex("01 02 03 04 05 06") << false << 6 << true << false << "";
        // Fewer bytes than announced are still accepted here; the image comparison catches the
        // gap.
        QTest::newRow("short read-back") << Hex("01 02 03") << false << 6 << true << false << "";
        // Exactly the announced length makes it data, even though it starts like an error reply.
        QTest::newRow("data whose second byte is E")
            << QByteArray("?E\x01\x02\x03\x04") << false << 6 << true << false << "";
        QTest::newRow("version text VER...")
            << QByteArray("VER 2.31 2026-03-1\r\n") << true << 20 << true << false << "";
        // One byte short of the announced 6 with E second: an error reply, whose text runs to the
        // reply's end.
        QTest::newRow("second byte E, not the announced length")
            << QByteArray("?E\x01\x02\x03") << false << 6 << false << true << "\x01\x02\x03";
    }
    void replies() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, finalLf);
        QFETCH(int, announced);
        QFETCH(bool, accepted);
        QFETCH(bool, errorReply);
        QFETCH(QString, text);
        const loader::ReplyVerdict verdict = loader::JudgeReply(reply, {finalLf, announced});
        QCOMPARE(verdict.accepted, accepted);
        QCOMPARE(verdict.errorReply, errorReply);
        // The expected text goes through LoaderText, the same byte-to-text conversion as the
        // verdict's text.
        QCOMPARE(verdict.errorText, loader::LoaderText(text.toLatin1()));
    }

    void errorTexts_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("text");
        const QByteArray sixty(60, 'x');
        // Without a 0C terminator the text is cut at 48 characters.
        QTest::newRow("no terminator: 48 characters") << "\x02"
                                                         "E" +
                                                             sixty
                                                      << QString(48, 'x');
        QTest::newRow("terminator first") << QByteArray(
                                                 "\x02"
                                                 "E\x0C"
                                                 "ABCEd\r\n")
                                          << QString();
        // The length 8 keeps the NUL inside the array; the text stops at it.
        QTest::newRow("stops at NUL") << QByteArray(
                                             "\x02"
                                             "EAB\0CD\x0C",
                                             8)
                                      << QStringLiteral("AB");
        QTest::newRow("stops at the reply's end") << QByteArray(
                                                         "\x02"
                                                         "EAB")
                                                  << QStringLiteral("AB");
        // ESC, CR and LF are dropped and the text goes on after them.
        QTest::newRow("control characters left out") << QByteArray(
                                                            "\x02"
                                                            "EA\x1B[2J\r\nB\x0C")
                                                     << QStringLiteral("A[2JB");
        // Byte B0 becomes the single character U+00B0, as in Latin-1.
        QTest::newRow("bytes above 7F one character each") << QByteArray(
                                                                  "\x02"
                                                                  "E\xB0"
                                                                  "C\x0C")
                                                           << QStringLiteral("\u00B0C");
    }
    void errorTexts() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, text);
        QCOMPARE(loader::ErrorText(reply), text);
    }

    void moduleFiles_data() {
        QTest::addColumn<int>("fileLength");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("imageLength");  // -1: refused
        QTest::newRow("even") << 100 << loader::kMaxDownloadLength << 100;
        // 101 bytes become 102, the last one FF.
        QTest::newRow("odd gets one FF") << 101 << loader::kMaxDownloadLength << 102;
        QTest::newRow("empty") << 0 << loader::kMaxDownloadLength << -1;
        QTest::newRow("largest download") << 983032 << loader::kMaxDownloadLength << 983032;
        // 983033 bytes pad to 983034 and exceed the download limit, which is checked after
        // padding.
        QTest::newRow("download too long once even") << 983031 + 2 << loader::kMaxDownloadLength << -1;
        // 983031 pads to 983032, the largest length accepted.
        QTest::newRow("download odd, even length fits") << 983031 << loader::kMaxDownloadLength << 983032;
        // Read-back limit: 983040 fits and one byte more is refused.
        QTest::newRow("largest read-back") << 983040 << loader::kMaxReadBackLength << 983040;
        QTest::newRow("read-back too long") << 983041 << loader::kMaxReadBackLength << -1;
    }
    void moduleFiles() {
        QFETCH(int, fileLength);
        QFETCH(int, limit);
        QFETCH(int, imageLength);
        QTemporaryDir dir;
        const QString path = dir.filePath("KRD_CNTL.bin");
        QByteArray bytes(fileLength, 0);
        // i * 7 gives varied bytes, so a shifted or altered copy shows.
        for (int i = 0; i < fileLength; ++i) bytes[i] = char(i * 7);
        sim::WriteFileBytes(path, bytes);
        const std::optional<ModuleImage> image = ReadModuleFile(path, limit);
        QCOMPARE(image ? int(image->bytes.size()) : -1, imageLength);
        if (!image) return;
        // fileLength keeps the length from before padding.
        QCOMPARE(image->fileLength, fileLength);
        QCOMPARE(image->bytes.left(fileLength), bytes);
        if (fileLength % 2) QCOMPARE(quint8(image->bytes.back()), quint8(0xFF));
    }

    void unreadableModuleFiles() {
        QTemporaryDir dir;
        // Both a missing file and a directory give no image.
        QVERIFY(!ReadModuleFile(dir.filePath("missing.bin"), loader::kMaxDownloadLength));
        QVERIFY(!ReadModuleFile(dir.path(), loader::kMaxDownloadLength));
    }

    void identCode_data() {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("match");
        const QByteArray code = "KRD_BOOT_KRD1SYS";
        QTest::newRow("at 0") << code + QByteArray(10, 0) << 0 << true;
        // The code must sit at the given offset, not anywhere in the image.
        QTest::newRow("boot module at 500 hex") << QByteArray(0x500, 0) + code << 0x500 << true;
        QTest::newRow("boot code at 0, looked for at 500 hex") << code + QByteArray(0x600, 0) << 0x500 << false;
        // Only 15 of the 16 code bytes fit, so there is no match.
        QTest::newRow("file ends inside the code") << QByteArray(0x500, 0) + code.left(15) << 0x500 << false;
        // Compared byte for byte, so case matters.
        QTest::newRow("case counts") << QByteArray("krd_BOOT_KRD1SYS") << 0 << false;
        QTest::newRow("last character differs") << QByteArray("KRD_BOOT_KRD1SYT") << 0 << false;
    }
    void identCode() {
        QFETCH(QByteArray, image);
        QFETCH(int, offset);
        QFETCH(bool, match);
        QCOMPARE(CheckIdentCode(offset, image, "KRD_BOOT_KRD1SYS"), match);
    }

    void verifyImage_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("readBack");
        QTest::addColumn<bool>("equal");
        QTest::newRow("equal") << Hex("01 02 03 04") << Hex("01 02 03 04") << true;
        // The padding byte is not compared, so 00 where FF was sent still matches; the read-back
        // must still have the padded length, as the last row shows.
        QTest::newRow("odd: the added byte is not compared") << Hex("01 02 03") << Hex("01 02 03 00") << true;
        QTest::newRow("last byte differs") << Hex("01 02 03 04") << Hex("01 02 03 05") << false;
        QTest::newRow("shorter than announced") << Hex("01 02 03 04") << Hex("01 02 03") << false;
        QTest::newRow("odd, reply without the added byte") << Hex("01 02 03") << Hex("01 02 03") << false;
    }
    void verifyImage() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, readBack);
        QFETCH(bool, equal);
        ModuleImage image{file, file.size()};
        // Pads an odd file with FF, as ReadModuleFile does.
        if (file.size() % 2) image.bytes.append(char(0xFF));
        QCOMPARE(VerifyModuleImage(image, readBack), equal);
    }

    void readBackFile() {
        QTemporaryDir dir;
        const QString base = dir.filePath("KRD_CNTL");
        // Name: base, underscore, the date and time as 14 digits from year to second, then .bin.
        QCOMPARE(ReadBackFilePath(base, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))), base + "_20260304050607.bin");
        QString error;
        // SaveUploadFile takes the time itself, so only the shape of the name is checked.
        QVERIFY(SaveUploadFile(base, Hex("00 FF 10"), error));
        const QStringList saved = QDir(dir.path()).entryList({"KRD_CNTL_*.bin"});
        QCOMPARE(saved.size(), 1);
        QVERIFY(QRegularExpression("^KRD_CNTL_\\d{14}\\.bin$").match(saved[0]).hasMatch());
        QCOMPARE(sim::ReadFileBytes(dir.filePath(saved[0])), Hex("00 FF 10"));
        // Saving into a folder that does not exist fails, and the error names the path.
        QVERIFY(!SaveUploadFile(dir.filePath("missing/KRD_CNTL"), Hex("00"), error));
        QVERIFY(error.contains("missing"));
    }
};

QTEST_GUILESS_MAIN(LoaderProtocolTest)
#include "tst_loader_protocol.moc"
