// The executable's resources, read back as the loader reads them, and what the manifest decides.
#include "platform/qt/loader/Loader.h"

#include "tests/common/MainForm.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QStyle>
#include <QTemporaryFile>

using namespace Loader;

namespace {

// Reads the executable's manifest, icon and version record through Embedded(), which fails the
// test when a resource is absent but returns an empty array so that the caller can go on. The
// manifest tests pass that manifest and hand-built ones through ReadManifest() and FindingsOf().
// The style test changes the findings held for the whole process and puts them back. The icon is
// checked by an outside tool and by Qt's reader, and the version record is parsed as JSON and
// compared with itself.
QByteArray Embedded(const char* type, const char* name) {
    const auto bytes = Resource(type, name, 1033);
    EXPECT_TRUE(bytes.has_value()) << type << "/" << name;
    return bytes.value_or(QByteArray());
}

// An empty argument leaves its section out, which is how the cases without a compatibility entry
// or without common controls are made.
QByteArray ManifestWith(const char* compatibility, const char* dependency) {
    return QByteArray(
               R"(<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">)") +
           compatibility + dependency + "</assembly>";
}

const char* const kCompatibleWith8 =
    R"(<compatibility xmlns="urn:schemas-microsoft-com:compatibility.v1"><application>
       <supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"/></application></compatibility>)";
const char* const kCompatibleWithVista =
    R"(<compatibility xmlns="urn:schemas-microsoft-com:compatibility.v1"><application>
       <supportedOS Id="{e2011457-1546-43c5-a5fe-008deee3d3f0}"/></application></compatibility>)";
const char* const kCompatibleWith10 =
    R"(<compatibility xmlns="urn:schemas-microsoft-com:compatibility.v1"><application>
       <supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/></application></compatibility>)";
const char* const kControls6 =
    R"(<dependency><dependentAssembly><assemblyIdentity type="win32"
       name="Microsoft.Windows.Common-Controls" version="6.0.0.0"/></dependentAssembly></dependency>)";
// Differs from kControls6 in the version alone, so its case shows that naming the common controls
// is not enough for themed controls.
const char* const kControls5 =
    R"(<dependency><dependentAssembly><assemblyIdentity type="win32"
       name="Microsoft.Windows.Common-Controls" version="5.82.0.0"/></dependentAssembly></dependency>)";

TEST(ManifestTest, FindingsFollowTheManifest) {
    struct Case {
        const char* what;
        QByteArray xml;
        bool layeredChildren;
        bool themed;
    };
    // The two findings are independent: the supported system decides on layered children, the
    // common controls on theming. An entry for Windows 10 alone counts as much as one for 8, while
    // Vista's alone does not.
    const Case cases[] = {
        {"the program's own", Embedded("RT_MANIFEST", "1"), true, true},
        {"Windows 8 and controls 6", ManifestWith(kCompatibleWith8, kControls6), true, true},
        {"no compatibility entry", ManifestWith("", kControls6), false, true},
        {"only an older system", ManifestWith(kCompatibleWithVista, kControls6), false, true},
        {"a later system", ManifestWith(kCompatibleWith10, kControls6), true, true},
        {"no common controls", ManifestWith(kCompatibleWith8, ""), true, false},
        {"common controls 5", ManifestWith(kCompatibleWith8, kControls5), true, false},
    };
    for (const Case& c : cases) {
        const ManifestFindings findings = FindingsOf(ReadManifest(c.xml));
        EXPECT_EQ(findings.childWindowsMayBeLayered, c.layeredChildren) << c.what;
        EXPECT_EQ(findings.themedControls, c.themed) << c.what;
    }
}

// Three ways to fail: XML that breaks off with its elements open, well-formed XML with another
// root element, and no text at all.
TEST(ManifestTest, RefusesWhatIsNoManifest) {
    EXPECT_THROW(ReadManifest("<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\"><dependency>"),
                 Exception);
    EXPECT_THROW(ReadManifest("<html/>"), Exception);
    EXPECT_THROW(ReadManifest(""), Exception);
}

TEST(ManifestTest, ControlsTakeTheClassicStyleWithoutCommonControls6) {
    const ManifestFindings original = ProcessFindings();
    struct Case {
        bool themed;
        const char* style;
    };
    for (const Case c : {Case{false, "windows"}, Case{true, "fusion"}}) {
        // Only the theming varies; the other finding keeps its value. A new form is built after
        // each change, so no control is carried over from the case before.
        SetProcessFindings({original.childWindowsMayBeLayered, c.themed});
        TForm1 form;
        ReadMainLayout(form);
        EXPECT_EQ(Editor(*form.Edit1)->style()->name(), c.style);
    }
    // The findings outlive this test, so they must be put back for whatever runs later in the
    // process. The checks in the loop are EXPECT, not ASSERT, so a wrong style cannot return
    // before this line.
    SetProcessFindings(original);
    EXPECT_TRUE(original.themedControls) << "the program's manifest asks for the themed style";
}

// What icoutils says of an icon file, a line an image.
QString ListIcon(const QString& path) {
    QString listing;
    const QByteArray command = "icotool --list " + path.toLocal8Bit();
    // If the tool is not installed, the shell still starts and writes nothing to the pipe, so the
    // listing is empty and the comparison in the test fails.
    if (FILE* pipe = popen(command.constData(), "r")) {
        char line[256];
        while (fgets(line, sizeof line, pipe)) listing += QString::fromLocal8Bit(line);
        pclose(pipe);
    }
    return listing;
}

TEST(IconTest, HoldsNineBitmapImagesInOrder) {
    const QByteArray icon = Embedded("RT_GROUP_ICON", "MAINICON");
    EXPECT_FALSE(icon.contains(QByteArray("\x89PNG\r\n\x1a\n", 8))) << "a PNG-compressed image";

    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(icon);
    // The tool is another process and reads the file by name, so bytes still in Qt's buffer would
    // be missing for it.
    file.flush();
    const QString listing = ListIcon(file.fileName());
    // The order counts: first the four sizes with a 256-colour palette, then five with 32 bits a
    // pixel and no palette, each group from large to small.
    const QStringList expected = {
        "--icon --index=1 --width=48 --height=48 --bit-depth=8 --palette-size=256",
        "--icon --index=2 --width=32 --height=32 --bit-depth=8 --palette-size=256",
        "--icon --index=3 --width=24 --height=24 --bit-depth=8 --palette-size=256",
        "--icon --index=4 --width=16 --height=16 --bit-depth=8 --palette-size=256",
        "--icon --index=5 --width=256 --height=256 --bit-depth=32 --palette-size=0",
        "--icon --index=6 --width=48 --height=48 --bit-depth=32 --palette-size=0",
        "--icon --index=7 --width=32 --height=32 --bit-depth=32 --palette-size=0",
        "--icon --index=8 --width=24 --height=24 --bit-depth=32 --palette-size=0",
        "--icon --index=9 --width=16 --height=16 --bit-depth=32 --palette-size=0",
    };
    // The listing ends in a newline, which would otherwise leave an empty last entry.
    EXPECT_EQ(listing.split('\n', Qt::SkipEmptyParts), expected);

    // Qt reads every image of it, which is how the window gets its icon.
    QBuffer buffer;
    buffer.setData(icon);
    // The buffer need not be opened first: QImageReader opens a closed device for reading.
    QImageReader reader(&buffer, "ico");
    EXPECT_EQ(reader.imageCount(), 9);
}

// The version stands in four places of the record and the project is built as the first; the
// string table is named after the one translation it is in.
TEST(VersionRecordTest, SaysOneVersionInOneLanguage) {
    const QJsonObject record = QJsonDocument::fromJson(Embedded("RT_VERSION", "1")).object();
    const QString version = record["FileVersion"].toString();
    // A record that is absent or is not valid JSON gives empty strings throughout, and these would
    // pass the comparisons that follow.
    EXPECT_FALSE(version.isEmpty());
    EXPECT_EQ(record["ProductVersion"].toString(), version);
    const QJsonArray translations = record["VarFileInfo"]["Translation"].toArray();
    // Stops the test unless there is exactly one entry, as the lines below index the first.
    ASSERT_EQ(translations.size(), 1);
    // Language and code page as four hexadecimal digits each, padded with zeros: 1033 and 1200
    // would give "040904B0". arg() writes the digits in lower case, hence toUpper().
    const QString block = QString("%1%2")
                              .arg(translations[0][0].toInt(), 4, 16, QChar('0'))
                              .arg(translations[0][1].toInt(), 4, 16, QChar('0'))
                              .toUpper();
    const QJsonObject tables = record["StringFileInfo"].toObject();
    // Comparing the whole key list also rules out a second table in another language.
    ASSERT_EQ(tables.keys(), QStringList{block});
    EXPECT_EQ(tables[block]["FileVersion"].toString(), version);
    EXPECT_EQ(tables[block]["ProductVersion"].toString(), version);
}

}  // namespace
