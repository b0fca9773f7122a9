// The toolkit's own texts (the edit box's context menu, the message box's buttons) in the
// build's language, from Qt's translations, so the window speaks one language throughout.
#pragma once

class QCoreApplication;

namespace ToolkitTranslation {

// Installs Qt's translation for Messages::Language() into `application`; without one
// installed, Qt's texts stay English.
void Install(QCoreApplication& application);

}  // namespace ToolkitTranslation
