// The platform's own texts, in one catalogue, one function per text. A build speaks one
// language: its catalogue is Messages_<language>.cpp with the system's reasons in posix/ or
// windows/SystemReasons_<language>.cpp (the PNG decoder's lie with it, in png/), and the build
// picks it by STRIPVIEW_LANGUAGE. Each function puts its arguments into the text in one step, so a
// name holding "%1" stays as it is. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>

namespace Messages {

// The build's language as Qt names its translations ("ja"), for the toolkit's own texts.
std::string Language();

// Form layout descriptions; `where` names the resource and the component.
std::string LayoutNotFound(const std::string& resource);
std::string LayoutSyntax(const std::string& resource, std::int64_t offset,
                         const std::string& reason);
std::string UnknownClass(const std::string& where, const std::string& className);
std::string UnknownProperty(const std::string& where, const std::string& property);
std::string InvalidPropertyValue(const std::string& where, const std::string& property,
                                 const std::string& value);
std::string UnknownHandler(const std::string& where, const std::string& handler);
std::string FieldTypeMismatch(const std::string& where, const std::string& field,
                              const std::string& className);
std::string MalformedComponent(const std::string& where);

// Opening files: the file's name and the absolute folder it was looked for in.
std::string FileNotFound(const std::string& file, const std::string& folder);
std::string FileAccessDenied(const std::string& file, const std::string& folder);
std::string FileNotRegular(const std::string& file, const std::string& folder);
std::string FileLockedForWriting(const std::string& file, const std::string& folder);
std::string FileOpenFailed(const std::string& file, const std::string& folder, int systemError);

// Reading pictures.
std::string NotAPngPicture(const std::string& file);
// `reason` in the user's words, the decoder's own.
std::string DamagedPicture(const std::string& file, const std::string& reason);
std::string PictureTooLarge(const std::string& file, std::uint32_t width, std::uint32_t height);
std::string PictureDataTooLarge(const std::string& file);

// The executable's manifest, unreadable: no assembly element at all, or broken at `line`.
std::string ManifestWithoutAssembly();
std::string ManifestMalformed(std::int64_t line, const std::string& reason);

// Starting without a screen to show the window on.
std::string NoDisplaySet();
std::string DisplayUnreachable(const std::string& display);
// The window system started without the threads it reads its connections on.
std::string NoThreadForWindowSystem(int systemError);
// A control's window asked for before the application started the window system.
std::string NoWindowSystem(const std::string& control);

// Reasons in the user's words: the system's for its error code (an errno value on POSIX
// systems, GetLastError's on Windows); a value without words of its own is shown with its
// number.
std::string SystemReason(int systemError);
// The system's reason for memory refused.
std::string NotEnoughMemory();

}  // namespace Messages
