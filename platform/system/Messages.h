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

}  // namespace Messages
