// The system's and the PNG decoder's reasons, in Japanese. The decoder's codes are libspng's:
// each has words here, so no English text of the library reaches the user.
#include "Messages.h"

#include <spng.h>

#include <cerrno>

namespace Messages {

// Turns an errno value into a phrase without a closing full stop. The number is passed in rather
// than read from errno here, so a caller has to save it before another call can overwrite it, as
// TFileStream does ahead of its close().
QString SystemReason(int systemError) {
    switch (systemError) {
        case ENOENT: return QStringLiteral("ファイルが見つかりません");
        case ENOTDIR: return QStringLiteral("途中のフォルダーが見つかりません");
        // The system tells a refusal by permission bits from an operation kept for privileged
        // users; the reader gets one answer for both.
        case EACCES:
        case EPERM: return QStringLiteral("アクセス権がありません");
        case EISDIR: return QStringLiteral("フォルダーです");
        case ELOOP: return QStringLiteral("シンボリックリンクをたどる回数が多すぎます");
        case ENAMETOOLONG: return QStringLiteral("ファイル名が長すぎます");
        // This limit is the process's own, so closing files in this program helps; ENFILE below is
        // the whole machine's table, which other programs fill too.
        case EMFILE: return QStringLiteral("このプログラムが開いているファイルが多すぎます");
        case ENFILE: return QStringLiteral("システム全体で開いているファイルが多すぎます");
        case ENOMEM: return QStringLiteral("メモリが足りません");
        case EIO: return QStringLiteral("入出力エラーが発生しました");
        case ENXIO:
        case ENODEV: return QStringLiteral("対応する装置がありません");
        // EOVERFLOW comes from opening or querying a file whose size does not fit the program's
        // file offset type, so in a file's context it means the same as EFBIG.
        case EOVERFLOW:
        case EFBIG: return QStringLiteral("ファイルが大きすぎます");
        case EINTR: return QStringLiteral("操作が中断されました");
        // On Linux EWOULDBLOCK is the same number as EAGAIN, so a case of its own would be a
        // duplicate label and not compile.
        case EAGAIN: return QStringLiteral("一時的に使えません");
        case EBUSY:
        case ETXTBSY: return QStringLiteral("ファイルは使用中です");
        case EROFS: return QStringLiteral("読み取り専用のファイルシステムです");
        case ESTALE: return QStringLiteral("ネットワーク上のファイルへの参照が無効になりました");
        case EBADF: return QStringLiteral("ファイルの参照が無効です");
        case EINVAL: return QStringLiteral("指定が無効です");
        // The number stays in the text so that an unlisted error can still be looked up: 28
        // (ENOSPC on Linux) has no case and ends in "(番号 28)".
        default: return QStringLiteral("システムエラー (番号 %1)").arg(systemError);
    }
}

// Takes the code a libspng call returned, stream codes below zero included. Success (SPNG_OK, 0)
// has no case and would come out as an unknown error, so ask only after a failure. These numbers
// overlap errno's: a code handed to SystemReason by mistake gets plausible but wrong words.
QString DecoderReason(int decoderError) {
    switch (decoderError) {
        case SPNG_IO_ERROR: return QStringLiteral("ファイルの読み込み中にエラーが発生しました");
        // One code is the stream's end as the read function reports it, the other the library's
        // own; either way the data stopped before the image was complete.
        case SPNG_IO_EOF:
        case SPNG_EOF: return QStringLiteral("ファイルが途中で終わっています");
        case SPNG_EINVAL: return QStringLiteral("読み込みの指定が無効です");
        case SPNG_EMEM: return QStringLiteral("メモリが足りません");
        // Arithmetic on the image's dimensions overflowed. Despite the similar name this is not
        // errno's EOVERFLOW, which SystemReason words as a file that is too large.
        case SPNG_EOVERFLOW: return QStringLiteral("画像の大きさの計算が桁あふれしました");
        case SPNG_ESIGNATURE: return QStringLiteral("ファイルの先頭に PNG 画像の印がありません");
        case SPNG_EWIDTH: return QStringLiteral("画像の幅が不正です");
        case SPNG_EHEIGHT: return QStringLiteral("画像の高さが不正です");
        // The user limits are those the program sets on the decoder, so such a file may be
        // perfectly valid; SPNG_EWIDTH and SPNG_EHEIGHT instead reject what the header itself
        // says.
        case SPNG_EUSER_WIDTH: return QStringLiteral("画像の幅が上限を超えています");
        case SPNG_EUSER_HEIGHT: return QStringLiteral("画像の高さが上限を超えています");
        case SPNG_EBIT_DEPTH: return QStringLiteral("色のビット数が不正です");
        case SPNG_ECOLOR_TYPE: return QStringLiteral("色の種類が不正です");
        case SPNG_ECOMPRESSION_METHOD: return QStringLiteral("圧縮方式が不正です");
        case SPNG_EFILTER_METHOD: return QStringLiteral("フィルター方式が不正です");
        case SPNG_EINTERLACE_METHOD: return QStringLiteral("インターレース方式が不正です");
        case SPNG_EIHDR_SIZE: return QStringLiteral("画像ヘッダーの長さが不正です");
        case SPNG_ENOIHDR: return QStringLiteral("画像ヘッダーがありません");
        case SPNG_ECHUNK_POS: return QStringLiteral("チャンクの位置が不正です");
        case SPNG_ECHUNK_SIZE: return QStringLiteral("チャンクの長さが不正です");
        case SPNG_ECHUNK_CRC: return QStringLiteral("チャンクのチェックサムが一致しません");
        case SPNG_ECHUNK_TYPE: return QStringLiteral("チャンクの種類が不正です");
        // PNG marks a chunk as critical by an upper-case first letter. An unknown ancillary chunk
        // can be skipped, but an unknown critical one means the image cannot be shown correctly.
        case SPNG_ECHUNK_UNKNOWN_CRITICAL:
            return QStringLiteral("読み込みに欠かせない未知のチャンクがあります");
        // PNG allows at most one of each chunk in this group. Text chunks may repeat and so have
        // no such code; suggested palettes may too, but under different names, hence
        // SPNG_ESPLT_DUP_NAME further down.
        case SPNG_EDUP_PLTE: return QStringLiteral("パレットが重複しています");
        case SPNG_EDUP_CHRM: return QStringLiteral("色度の情報が重複しています");
        case SPNG_EDUP_GAMA: return QStringLiteral("ガンマ値が重複しています");
        case SPNG_EDUP_ICCP: return QStringLiteral("カラープロファイルが重複しています");
        case SPNG_EDUP_SBIT: return QStringLiteral("有効ビット数の情報が重複しています");
        case SPNG_EDUP_SRGB: return QStringLiteral("標準色空間の情報が重複しています");
        case SPNG_EDUP_BKGD: return QStringLiteral("背景色の情報が重複しています");
        case SPNG_EDUP_HIST: return QStringLiteral("パレットの使用頻度の情報が重複しています");
        case SPNG_EDUP_TRNS: return QStringLiteral("透過色の情報が重複しています");
        case SPNG_EDUP_PHYS: return QStringLiteral("ピクセルの寸法の情報が重複しています");
        case SPNG_EDUP_TIME: return QStringLiteral("更新日時が重複しています");
        case SPNG_EDUP_OFFS: return QStringLiteral("画像の位置の情報が重複しています");
        case SPNG_EDUP_EXIF: return QStringLiteral("撮影情報が重複しています");
        case SPNG_ECHRM: return QStringLiteral("色度の情報が不正です");
        case SPNG_EPLTE_IDX: return QStringLiteral("パレットの番号が範囲外です");
        // Colour types 4 and 6 carry a full alpha channel, so PNG forbids a tRNS chunk with them.
        case SPNG_ETRNS_COLOR_TYPE:
            return QStringLiteral("この色の種類では透過色の情報を使えません");
        case SPNG_ETRNS_NO_PLTE: return QStringLiteral("パレットより先に透過色の情報があります");
        case SPNG_EGAMA: return QStringLiteral("ガンマ値が不正です");
        case SPNG_EICCP_NAME: return QStringLiteral("カラープロファイルの名前が不正です");
        case SPNG_EICCP_COMPRESSION_METHOD:
            return QStringLiteral("カラープロファイルの圧縮方式が不正です");
        case SPNG_ESBIT: return QStringLiteral("有効ビット数の情報が不正です");
        case SPNG_ESRGB: return QStringLiteral("標準色空間の情報が不正です");
        case SPNG_ETEXT: return QStringLiteral("テキスト情報が不正です");
        case SPNG_ETEXT_KEYWORD: return QStringLiteral("テキスト情報のキーワードが不正です");
        case SPNG_EZTXT: return QStringLiteral("圧縮テキスト情報が不正です");
        case SPNG_EZTXT_COMPRESSION_METHOD:
            return QStringLiteral("圧縮テキスト情報の圧縮方式が不正です");
        case SPNG_EITXT: return QStringLiteral("多言語テキスト情報が不正です");
        case SPNG_EITXT_COMPRESSION_FLAG:
            return QStringLiteral("多言語テキスト情報の圧縮の指定が不正です");
        case SPNG_EITXT_COMPRESSION_METHOD:
            return QStringLiteral("多言語テキスト情報の圧縮方式が不正です");
        case SPNG_EITXT_LANG_TAG: return QStringLiteral("多言語テキスト情報の言語名が不正です");
        case SPNG_EITXT_TRANSLATED_KEY:
            return QStringLiteral("多言語テキスト情報の翻訳されたキーワードが不正です");
        case SPNG_EBKGD_NO_PLTE: return QStringLiteral("パレットより先に背景色の情報があります");
        case SPNG_EBKGD_PLTE_IDX: return QStringLiteral("背景色のパレット番号が範囲外です");
        case SPNG_EHIST_NO_PLTE:
            return QStringLiteral("パレットより先にパレットの使用頻度の情報があります");
        case SPNG_EPHYS: return QStringLiteral("ピクセルの寸法の情報が不正です");
        case SPNG_ESPLT_NAME: return QStringLiteral("推奨パレットの名前が不正です");
        case SPNG_ESPLT_DUP_NAME: return QStringLiteral("推奨パレットの名前が重複しています");
        case SPNG_ESPLT_DEPTH: return QStringLiteral("推奨パレットのビット数が不正です");
        case SPNG_ETIME: return QStringLiteral("更新日時が不正です");
        case SPNG_EOFFS: return QStringLiteral("画像の位置の情報が不正です");
        case SPNG_EEXIF: return QStringLiteral("撮影情報が不正です");
        case SPNG_EIDAT_TOO_SHORT: return QStringLiteral("画像データが足りません");
        case SPNG_EIDAT_STREAM: return QStringLiteral("画像データの圧縮が壊れています");
        case SPNG_EZLIB: return QStringLiteral("圧縮データを展開できません");
        // This is the filter byte at the start of a row, 0 to 4 in PNG; SPNG_EFILTER_METHOD above
        // is the single method field in the header.
        case SPNG_EFILTER: return QStringLiteral("画像データの行のフィルターが不正です");
        case SPNG_EBUFSIZ: return QStringLiteral("出力先の大きさが足りません");
        case SPNG_EIO: return QStringLiteral("入出力エラーが発生しました");
        case SPNG_EBUF_SET: return QStringLiteral("入力元がすでに設定されています");
        case SPNG_EBADSTATE: return QStringLiteral("読み込み処理が不正な状態になりました");
        case SPNG_EFMT: return QStringLiteral("出力形式の指定が不正です");
        case SPNG_EFLAGS: return QStringLiteral("読み込みの指定が不正です");
        // Getters for optional chunks return this when the image simply lacks the chunk, so it
        // need not mean a damaged file.
        case SPNG_ECHUNKAVAIL: return QStringLiteral("求めた情報は画像にありません");
        case SPNG_ENCODE_ONLY: return QStringLiteral("書き込み専用の操作です");
        // Row-by-row decoding also ends with this code after the last row, so a loop over rows has
        // to take it as the normal end before asking for words.
        case SPNG_EOI: return QStringLiteral("画像データはすでに最後まで読まれています");
        case SPNG_ENOPLTE: return QStringLiteral("パレットがありません");
        case SPNG_ECHUNK_LIMITS: return QStringLiteral("付加データが大きすぎます");
        case SPNG_EZLIB_INIT: return QStringLiteral("圧縮データの展開を始められません");
        case SPNG_ECHUNK_STDLEN: return QStringLiteral("チャンクの長さが規格と違います");
        case SPNG_EINTERNAL: return QStringLiteral("読み込み処理の内部エラーです");
        case SPNG_ECTXTYPE: return QStringLiteral("読み込みと書き込みの操作が食い違っています");
        case SPNG_ENOSRC: return QStringLiteral("入力元が設定されていません");
        case SPNG_ENODST: return QStringLiteral("出力先が設定されていません");
        case SPNG_EOPSTATE: return QStringLiteral("前の操作が失敗したため続けられません");
        case SPNG_ENOTFINAL: return QStringLiteral("画像の書き込みが完了していません");
        // The parameter is a plain int, not the library's enum, so the compiler cannot warn of a
        // code without a case; one added by a newer libspng shows up here by its number.
        default: return QStringLiteral("不明なエラー (番号 %1)").arg(decoderError);
    }
}

}  // namespace Messages
