// The reasons of POSIX systems, for errno values, in Japanese.
#include "platform/system/Messages.h"
#include "platform/system/TextFill.h"

#include <cerrno>

namespace Messages {

// Expects a positive errno value saved right after the failing call, since later calls may
// overwrite errno. Codes that mean the same to the user share one text.
std::string SystemReason(int systemError) {
    switch (systemError) {
        case ENOENT: return "ファイルが見つかりません";
        case ENOTDIR: return "途中のフォルダーが見つかりません";
        case EACCES:
        case EPERM: return "アクセス権がありません";
        case EISDIR: return "フォルダーです";
        case ELOOP: return "シンボリックリンクをたどる回数が多すぎます";
        case ENAMETOOLONG: return "ファイル名が長すぎます";
        case EMFILE: return "このプログラムが開いているファイルが多すぎます";
        case ENFILE: return "システム全体で開いているファイルが多すぎます";
        case ENOMEM: return "メモリが足りません";
        case EIO: return "入出力エラーが発生しました";
        case ENXIO:
        case ENODEV: return "対応する装置がありません";
        case EOVERFLOW:
        case EFBIG: return "ファイルが大きすぎます";
        case EINTR: return "操作が中断されました";
        // EWOULDBLOCK has the same value on Linux, so a case of its own would be a duplicate label
        // and not compile.
        case EAGAIN: return "一時的に使えません";
        case EBUSY:
        case ETXTBSY: return "ファイルは使用中です";
        case EROFS: return "読み取り専用のファイルシステムです";
        case ESTALE: return "ネットワーク上のファイルへの参照が無効になりました";
        case EBADF: return "ファイルの参照が無効です";
        case EINVAL: return "指定が無効です";
        // The number keeps an unlisted error identifiable: 71 gives "システムエラー (番号 71)".
        default: return Fill("システムエラー (番号 %1)", {std::to_string(systemError)});
    }
}

// Goes through the ENOMEM case so that both ways of reporting lack of memory use the same words.
std::string NotEnoughMemory() { return SystemReason(ENOMEM); }

}  // namespace Messages
