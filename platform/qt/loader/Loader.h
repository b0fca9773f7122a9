// What the loader reads from the executable before the program's code runs: its resources,
// addressed by type, name and language, and the manifest that decides how the process behaves.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Loader {

// The bytes of an embedded resource, e.g. ("RT_MANIFEST", "1", 1033), or nothing.
std::optional<QByteArray> Resource(const QString& type, const QString& name, int language);

// Only what decides the process's behaviour is kept; the other fields and sections are skipped.
struct AssemblyIdentity {
    QString name, version;
};

struct Manifest {
    QStringList supportedOS;               // the compatibility section's operating-system Ids
    QList<AssemblyIdentity> dependencies;  // the assemblies the application depends on
};

// Reads an application manifest; throws Exception when it is not a well-formed manifest.
Manifest ReadManifest(const QByteArray& xml);

// What the manifest decides for the process.
struct ManifestFindings {
    // Child windows honour the layered style only for applications that declare Windows 8 (or
    // a later system) compatible.
    bool childWindowsMayBeLayered = false;
    // Version 6 of the common controls gives the themed look; without it, the classic one.
    bool themedControls = false;
};

ManifestFindings FindingsOf(const Manifest& manifest);

// The findings for this process: read from its manifest by LoadProcessResources, or set by a
// test. A process without a manifest gets the defaults, as on an old system.
const ManifestFindings& ProcessFindings();
void SetProcessFindings(const ManifestFindings& findings);

// Run once the toolkit is up: reads the manifest, applies the matching control style, and
// gives the application its icon.
void LoadProcessResources();

// The widget style for the controls: "Fusion" when themed, "Windows" for the classic look.
QString StyleFor(const ManifestFindings& findings);

}  // namespace Loader
