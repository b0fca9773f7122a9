/*
 * Turns the embedded manifest into two flags held for the whole process and picks the widget style
 * from them. LoadProcessResources drives the chain: Resource fetches the bytes, ReadManifest
 * collects system ids and dependencies, FindingsOf reduces these to the flags, and
 * SetProcessFindings stores them and applies the style. The icon is only passed on by path, to be
 * read later.
 */
#include "Loader.h"

#include "ApplicationIcon.h"
#include "platform/system/Messages.h"
#include "platform/system/SysUtils.h"

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QXmlStreamReader>

namespace Loader {
namespace {

const QString kAssemblyNs = QStringLiteral("urn:schemas-microsoft-com:asm.v1");
const QString kCompatibilityNs = QStringLiteral("urn:schemas-microsoft-com:compatibility.v1");

// Systems whose compatibility entry brings layered child windows: Windows 8, 8.1 and 10.
const QStringList kLayeredChildSystems = {
    QStringLiteral("{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"),
    QStringLiteral("{1f676c76-80e1-4239-95bb-83d0f6d0da78}"),
    QStringLiteral("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"),
};

// The three-argument arg fills all places in one pass, so a percent sign in a type or name is not
// substituted again: ("RT_MANIFEST", "1", 1033) gives ":/resources/RT_MANIFEST/1/1033".
QString ResourcePath(const QString& type, const QString& name, int language) {
    return QStringLiteral(":/resources/%1/%2/%3").arg(type, name, QString::number(language));
}

// Built at the first call, so a reader that comes before SetProcessFindings gets the defaults,
// both flags false.
ManifestFindings& Findings() {
    static ManifestFindings findings;
    return findings;
}

AssemblyIdentity ReadIdentity(const QXmlStreamAttributes& a) {
    return {a.value(QLatin1String("name")).toString(),
            a.value(QLatin1String("version")).toString()};
}

}  // namespace

// An empty resource gives an empty array; nullopt means that it could not be opened.
std::optional<QByteArray> Resource(const QString& type, const QString& name, int language) {
    QFile file(ResourcePath(type, name, language));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

Manifest ReadManifest(const QByteArray& xml) {
    Manifest manifest;
    QXmlStreamReader reader(xml);
    // Empty input, or XML that breaks before its root element, also ends here, not at the
    // malformed case below.
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("assembly") ||
        reader.namespaceUri() != kAssemblyNs) {
        throw Exception(Messages::ManifestWithoutAssembly());
    }
    while (reader.readNextStartElement()) {
        const QString section = reader.name().toString();
        if (section == QLatin1String("compatibility") &&
            reader.namespaceUri() == kCompatibilityNs) {
            // The wrapping element's name is not checked; its children are read whatever it is
            // called.
            while (reader.readNextStartElement()) {  // application
                while (reader.readNextStartElement()) {
                    if (reader.name() == QLatin1String("supportedOS")) {
                        manifest.supportedOS.append(
                            reader.attributes().value(QLatin1String("Id")).toString());
                    }
                    // Moves to this element's end tag. Without it the next readNextStartElement
                    // would step into its children or stop at its end, and the loop would lose its
                    // level.
                    reader.skipCurrentElement();
                }
            }
        } else if (section == QLatin1String("dependency")) {
            while (reader.readNextStartElement()) {  // dependentAssembly
                while (reader.readNextStartElement()) {
                    if (reader.name() == QLatin1String("assemblyIdentity")) {
                        manifest.dependencies.append(ReadIdentity(reader.attributes()));
                    }
                    reader.skipCurrentElement();
                }
            }
        } else {
            reader.skipCurrentElement();
        }
    }
    // A parse error ends the loops above just as an end tag does, so only this check tells a
    // complete manifest from one cut short.
    if (reader.hasError()) {
        throw Exception(Messages::ManifestMalformed(std::int64_t(reader.lineNumber()),
                                                    reader.errorString().toStdString()));
    }
    return manifest;
}

ManifestFindings FindingsOf(const Manifest& manifest) {
    ManifestFindings findings;
    for (const QString& id : manifest.supportedOS) {
        if (kLayeredChildSystems.contains(id, Qt::CaseInsensitive)) {
            findings.childWindowsMayBeLayered = true;
        }
    }
    for (const AssemblyIdentity& dependency : manifest.dependencies) {
        if (dependency.name == QLatin1String("Microsoft.Windows.Common-Controls") &&
            dependency.version.section(QLatin1Char('.'), 0, 0).toInt() >= 6) {
            findings.themedControls = true;
        }
    }
    return findings;
}

const ManifestFindings& ProcessFindings() { return Findings(); }

void SetProcessFindings(const ManifestFindings& findings) {
    Findings() = findings;
    QApplication::setStyle(StyleFor(findings));
}

QString StyleFor(const ManifestFindings& findings) {
    return findings.themedControls ? QStringLiteral("Fusion") : QStringLiteral("Windows");
}

void LoadProcessResources() {
    const auto manifest = Resource(QStringLiteral("RT_MANIFEST"), QStringLiteral("1"), 1033);
    // A malformed manifest throws before anything is stored, leaving findings, style and icon as
    // they were.
    SetProcessFindings(manifest ? FindingsOf(ReadManifest(*manifest)) : ManifestFindings());
    const QString icon =
        ResourcePath(QStringLiteral("RT_GROUP_ICON"), QStringLiteral("MAINICON"), 1033);
    if (QFile::exists(icon)) SetApplicationIconAfterFirstPaint(icon);
}

}  // namespace Loader
