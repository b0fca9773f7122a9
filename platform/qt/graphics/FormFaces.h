// The faces the layouts are measured in, loaded from their files so that the form's text height
// is the same on every machine, whatever fontconfig would choose for the family's name.
#pragma once

namespace FormFaces {

// Makes Wine's Tahoma (Debian's fonts-wine) the face of "Tahoma" for this process. Characters it
// lacks (Japanese) still come from the fonts fontconfig falls back to. Where the files are missing
// Qt takes fontconfig's choice, and the form is scaled to that face's text height. Call once the
// application object exists, before any form is created.
void Load();

}  // namespace FormFaces
