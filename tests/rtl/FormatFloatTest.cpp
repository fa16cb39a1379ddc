#include "rtl/FormatFloat.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <optional>

using namespace rtl;

namespace {

// The settings our default format settings hold; the reference program is given the same.
constexpr const char* kPascalSettings =
    "  DefaultFormatSettings.DecimalSeparator := ',';\n"
    "  DefaultFormatSettings.ThousandSeparator := '.';\n";

struct ReferenceGroup {
    const char* name;
    std::vector<const char*> pictures;
    std::vector<double> values;
};

// Every picture is run with every value of its group.
const ReferenceGroup kReferenceGroups[] = {
    {"pictures the system prints with",
     {"000000", "#######", "#####", "00#.###", "#####.00", "###.00", "###0.000", "##,###.000",
      "#,###,###0.000", "###,###,##0.00", "##,###,##0.00", "#,###,##0.00", "##,##0.00", "##0.00",
      "#0.0", "#0", "00", "0.00", "0.000", ",0.000", "0", "#", "0000", "#####,##0.00"},
     {0.0, -0.0, 1.0, -1.0, 7.0, -0.001, 0.001, 0.004, 0.04, 0.4, 0.125, 2.675, 1.005, 0.5, 1.5, 2.5,
      -2.5, 9.995, 99.999, 999.9995, 999999.9995, 1234.5, -1234.5, 1234567.891, -1234567.891,
      12345678.9, 123456789012.345, 1e15, 99999999999999984.0, 1e17, -3.5e20, 1.87859226028792497e27,
      1.5e-7}},
    {"sections",
     {"#,##0.00;(#,##0.00);zero", "0.00;-0.00", "#;#;", "0.00;;zero", "0.00;", ";0", "0.00;(0.00)",
      "a;b;c;d", "\"x;y\"0;(0)"},
     {0.0, -0.0, 5.0, -5.0, 1234.567, -1234.567, 0.001, -0.001, -3.14159}},
    {"literals",
     {"R$ #,##0.00", "'Total: '0.00", "0.0 kg", "#-##-##", "0x0", "0.0\"x.y\"0", "'a\"b'0", "x",
      ".00", "#.##", "0.##", "#.00", "0.#x#", "\"open 0"},
     {0.0, 5.0, -5.0, 1.5, 0.004, 1.001, 12.5, 1234567.0, -1234.5}},
    {"exponent form",
     {"0.00E+00", "0.00E-00", "#.##E+0", "00.0E+000", "#,##0.00E+00", "0.00e+00", "0.00E+", "E+0"},
     {0.0, 5.0, -1234.5, 0.0012345, 9.995, 9.996, 1e20, 4.94e-324}},
};

// FloatToStr's 15 digits, its switch to the exponent form, and the two roundings it makes.
const double kGeneralValues[] = {
    0.0, -0.0, 1.0, -2.5, 0.1, 0.1 + 0.2, 1.0 / 3.0, 100.0, 123.456, 1e14, 1e15, 999999999999999.5,
    123456789012345678.0, 2145129281973204992.0, 1e-4, 1e-5, 1.5e-5, 1e-6, 0.000099999999999999995,
    5e-324, 1.7976931348623157e308, 1e100, -1.5e-100, 2.675,
};

QString pascalString(const char* text)
{
    return u'\'' + QString::fromLatin1(text).replace(u'\'', QLatin1String("''")) + u'\'';
}

QString pascalBits(double value)
{
    return QStringLiteral("QWord($%1)").arg(std::bit_cast<quint64>(value), 16, 16, QChar(u'0'));
}

QString describe(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (bits %016llx)", value,
                  static_cast<unsigned long long>(std::bit_cast<quint64>(value)));
    return QString::fromLatin1(text);
}

// A program that prints FormatFloat of every (picture, value) pair, then FloatToStr of every
// general value, one line each. Values go in as bit patterns and are moved into a Double, so the
// runtime sees exactly our double.
QString referenceProgram(const QStringList& pictures, const QList<double>& values,
                         const QList<double>& generalValues)
{
    QStringList pictureItems, valueItems, generalItems;
    for (const QString& picture : pictures)
        pictureItems << picture;
    for (double value : values)
        valueItems << pascalBits(value);
    for (double value : generalValues)
        generalItems << pascalBits(value);
    return QStringLiteral(
               "{$mode objfpc}{$H+}\n"
               "program formatfloatref;\n"
               "uses SysUtils;\n"
               "const\n"
               "  Pictures: array[0..%1] of string = (%2);\n"
               "  Values: array[0..%1] of QWord = (%3);\n"
               "  General: array[0..%4] of QWord = (%5);\n"
               "var i: Integer; d: Double;\n"
               "begin\n"
               "%6"
               "  for i := 0 to High(Pictures) do begin\n"
               "    Move(Values[i], d, SizeOf(d));\n"
               "    WriteLn(FormatFloat(Pictures[i], d));\n"
               "  end;\n"
               "  for i := 0 to High(General) do begin\n"
               "    Move(General[i], d, SizeOf(d));\n"
               "    WriteLn(FloatToStr(d));\n"
               "  end;\n"
               "end.\n")
        .arg(pictures.size() - 1)
        .arg(pictureItems.join(u",\n    "), valueItems.join(u",\n    "))
        .arg(generalValues.size() - 1)
        .arg(generalItems.join(u",\n    "), QString::fromLatin1(kPascalSettings));
}

// Runs a program and gives its standard output, or fails the test with what it said.
std::optional<QByteArray> run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(u' ').toStdString()
                      << " failed:\n"
                      << process.readAll().toStdString();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

}  // namespace

// Free Pascal's runtime formats numbers as the original did; every case must print exactly as it
// prints. It takes 17 digits where the original took 18, so the tables keep clear of values that
// fall between the two (see the essentials below).
TEST(FormatFloat, matchesFreePascal)
{
    const QString fpc = QStringLiteral(FPC_EXECUTABLE);
    if (fpc.isEmpty() || fpc.endsWith(QLatin1String("-NOTFOUND")) || !QFile::exists(fpc))
        GTEST_SKIP() << "Free Pascal (fpc) is not installed, so there is no reference to compare with";

    QStringList pictures;
    QList<double> values;
    for (const ReferenceGroup& group : kReferenceGroups)
        for (const char* picture : group.pictures)
            for (double value : group.values) {
                pictures << pascalString(picture);
                values << value;
            }
    const QList<double> generalValues(std::begin(kGeneralValues), std::end(kGeneralValues));

    const QString dir = QStringLiteral(BINDIR "/formatfloat_reference");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString source = dir + QStringLiteral("/formatfloatref.pas");
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(referenceProgram(pictures, values, generalValues).toUtf8());
    }
    const QString exe = dir + QStringLiteral("/formatfloatref");
    ASSERT_TRUE(run(fpc, {QStringLiteral("-v0"), QStringLiteral("-FE") + dir, QStringLiteral("-o") + exe, source}));
    const std::optional<QByteArray> output = run(exe, {});
    ASSERT_TRUE(output);

    QList<QByteArray> lines = output->split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    ASSERT_EQ(lines.size(), pictures.size() + generalValues.size());

    int i = 0;
    for (const ReferenceGroup& group : kReferenceGroups)
        for (const char* picture : group.pictures)
            for (double value : group.values) {
                const QString expected = QString::fromLatin1(lines[i++]);
                const QString got = FormatFloat(QString::fromLatin1(picture), value);
                EXPECT_EQ(got, expected) << group.name << ": picture \"" << picture << "\", value "
                                         << describe(value).toStdString();
            }
    for (double value : generalValues) {
        const QString expected = QString::fromLatin1(lines[i++]);
        EXPECT_EQ(FloatToStr(value), expected) << "FloatToStr of " << describe(value).toStdString();
    }
}

// What must hold even where Free Pascal is missing.
TEST(FormatFloat, essentials)
{
    struct Case {
        const char* name;
        const char* picture;
        double value;
        const char* expected;
    } cases[] = {
        // The double nearest 2.675 is 2.67499999999999982..., below the half.
        {"half that is not a half", "0.00", 2.675, "2,67"},
        // 0.125 is exact, a true half, and halves go away from zero.
        {"true half", "0.00", 0.125, "0,13"},
        {"negative true half", "#0", -2.5, "-3"},
        // No "0" in the picture, so nothing asks for a digit of zero.
        {"optional digits of zero", "#", 0.0, ""},
        {"grouping", "###,###,##0.00", 1234567.891, "1.234.567,89"},
        // The sign is decided by the value, not by what is left after rounding.
        {"negative rounding to zero", "0.00", -0.001, "-0,00"},
        // At 18 digits the double nearest 5808.665 is 5808.66499999999996, below the half, as the
        // original printed it; Free Pascal takes 17 digits (5808.6650000000000) and prints 5.808,67.
        {"decided by the eighteenth digit", "###,###,##0.00", 5808.665, "5.808,66"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromLatin1(c.picture), c.value), QString::fromUtf8(c.expected))
            << c.name;
}
