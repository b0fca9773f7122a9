// Reads a form's layout description: JSON of the shape
//   { "class": "TForm1", "name": "Form1", "properties": { "Caption": "Form1", ... },
//     "components": [ { "class": "TPanel", "name": "Panel1", "properties": {...},
//                       "components": [...] }, ... ] }
// Each property is set by name through Qt's meta-object system, converted by the property's
// type: numbers, booleans and strings as they are; enumerations by key ("alClient"); flags as
// a list of keys (["akLeft", "akBottom"]); sizes as [width, height]; a sub-object (Font) as an
// object of its own properties. A component whose name matches a form property of a fitting
// pointer type is stored in that field. OnCreate names a method of the form.
// An unknown class, property or value throws EReadError naming where it stands.
#pragma once

#include <QByteArray>
#include <QString>

class TForm;

namespace FormReader {

void Read(TForm& form, const QByteArray& description, const QString& name);

}  // namespace FormReader
