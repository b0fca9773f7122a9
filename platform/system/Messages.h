// The platform's own texts, in one catalogue so that another language can be added beside it.
// This build speaks Japanese. Each text is a QString::arg() pattern.
#pragma once

#include <QString>

namespace Messages {

// Form layout descriptions.
QString LayoutNotFound();        // %1 resource name
QString LayoutSyntax();          // %1 resource, %2 byte offset, %3 parser's reason
QString UnknownClass();          // %1 where, %2 class name
QString UnknownProperty();       // %1 where, %2 property name
QString InvalidPropertyValue();  // %1 where, %2 property name, %3 value as written
QString UnknownHandler();        // %1 where, %2 handler name
QString FieldTypeMismatch();     // %1 where, %2 field name, %3 class name
QString MalformedComponent();    // %1 where

// Opening files; %1 is the file's name.
QString FileNotFound();
QString FileAccessDenied();
QString FileNotRegular();
QString FileLockedForWriting();
QString FileOpenFailed();  // %2 the system's reason

// Reading pictures; %1 is the file's name.
QString NotAPngPicture();
QString DamagedPicture();   // %2 what the decoder said
QString PictureTooLarge();  // %2 width, %3 height
QString PictureDataTooLarge();

}  // namespace Messages
