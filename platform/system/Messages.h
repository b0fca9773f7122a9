// The platform's own texts, in one catalogue, one function per text. A build speaks one
// language: its catalogue is Messages_<language>.cpp with Reasons_<language>.cpp beside it, and
// the build picks it by STRIPVIEW_LANGUAGE. Each function puts its arguments into the text in
// one step, so a name holding "%1" stays as it is.
#pragma once

#include <QString>

namespace Messages {

// The build's language as Qt names its translations ("ja"), for the toolkit's own texts.
QString Language();

// Form layout descriptions; `where` names the resource and the component.
QString LayoutNotFound(const QString& resource);
QString LayoutSyntax(const QString& resource, qint64 offset, const QString& reason);
QString UnknownClass(const QString& where, const QString& className);
QString UnknownProperty(const QString& where, const QString& property);
QString InvalidPropertyValue(const QString& where, const QString& property, const QString& value);
QString UnknownHandler(const QString& where, const QString& handler);
QString FieldTypeMismatch(const QString& where, const QString& field, const QString& className);
QString MalformedComponent(const QString& where);

// Opening files: the file's name and the absolute folder it was looked for in.
QString FileNotFound(const QString& file, const QString& folder);
QString FileAccessDenied(const QString& file, const QString& folder);
QString FileNotRegular(const QString& file, const QString& folder);
QString FileLockedForWriting(const QString& file, const QString& folder);
QString FileOpenFailed(const QString& file, const QString& folder, int systemError);

// Reading pictures.
QString NotAPngPicture(const QString& file);
QString DamagedPicture(const QString& file, int decoderError);
QString PictureTooLarge(const QString& file, quint32 width, quint32 height);
QString PictureDataTooLarge(const QString& file);

// Starting without a screen to show the window on.
QString NoDisplaySet();
QString DisplayUnreachable(const QString& display);

// Reasons in the user's words: the system's for an errno value, the PNG decoder's for its
// error code; a value without words of its own is shown with its number.
QString SystemReason(int systemError);
QString DecoderReason(int decoderError);

}  // namespace Messages
