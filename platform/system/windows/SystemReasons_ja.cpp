// The reasons of Windows, for GetLastError's codes, in Japanese: those opening a file for
// reading can end with, on local disks, removable media and network shares.
#include "platform/system/Messages.h"
#include "platform/system/TextFill.h"

#include <windows.h>

namespace Messages {

// Takes the code as an int, the type this function has on both systems, and turns it back into the
// DWORD that GetLastError returns before comparing. Codes that call for the same action by the
// user share one text.
std::string SystemReason(int systemError) {
    switch (DWORD(systemError)) {
        case ERROR_FILE_NOT_FOUND: return "ファイルが見つかりません";
        case ERROR_PATH_NOT_FOUND: return "途中のフォルダーが見つかりません";
        case ERROR_ACCESS_DENIED: return "アクセス権がありません";
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return "ファイルは他のプロセスが使用中です";
        // TFileStream also passes this code itself when the C runtime has no descriptor or stream
        // left, a failure that GetLastError does not report.
        case ERROR_TOO_MANY_OPEN_FILES: return "このプログラムが開いているファイルが多すぎます";
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY: return "メモリが足りません";
        case ERROR_NO_SYSTEM_RESOURCES: return "システムの資源が足りません";
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME: return "ファイル名の書き方が正しくありません";
        case ERROR_FILENAME_EXCED_RANGE: return "ファイル名が長すぎます";
        case ERROR_INVALID_DRIVE: return "ドライブが見つかりません";
        // Typically a removable drive without a medium in it, as opposed to a drive letter that
        // does not exist.
        case ERROR_NOT_READY: return "ドライブの準備ができていません";
        case ERROR_DEV_NOT_EXIST: return "対応する装置がありません";
        case ERROR_CRC:
        case ERROR_IO_DEVICE:
        case ERROR_GEN_FAILURE: return "入出力エラーが発生しました";
        case ERROR_FILE_CORRUPT:
        case ERROR_DISK_CORRUPT: return "ファイルシステムが壊れています";
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME: return "ネットワーク上の場所が見つかりません";
        case ERROR_NETNAME_DELETED:
        case ERROR_NETWORK_UNREACHABLE: return "ネットワークに接続できません";
        case ERROR_LOGON_FAILURE: return "ネットワーク上の場所にサインインできません";
        case ERROR_CANT_ACCESS_FILE:
        case ERROR_CANT_RESOLVE_FILENAME: return "ファイルの参照をたどれません";
        // Windows keeps a deleted file's name until the last handle to it is closed, and refuses
        // new opens meanwhile.
        case ERROR_DELETE_PENDING: return "ファイルは削除されるところです";
        case ERROR_NOT_SUPPORTED: return "この操作には対応していません";
        case ERROR_INVALID_PARAMETER: return "指定が無効です";
        // An unlisted code still reaches the user as a number: 110 gives "システムエラー (番号 110)".
        default: return Fill("システムエラー (番号 %1)", {std::to_string(systemError)});
    }
}

// Shares its text with the case above, so a change of wording there applies here too.
std::string NotEnoughMemory() { return SystemReason(ERROR_NOT_ENOUGH_MEMORY); }

}  // namespace Messages
