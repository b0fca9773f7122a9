// The PNG decoder's reasons, in Japanese. The decoder's codes are libspng's: each has words
// here, so no English text of the library reaches the user.
#include "Reasons.h"

#include "platform/system/TextFill.h"

#include <spng.h>

namespace PngDecoder {

// Turns a libspng code into a Japanese sentence by a plain switch in which each case returns.
// Refuse puts the result into its message about a damaged picture, beside the picture's name, so
// the texts name only the cause. A new code needs a case of its own, or it ends in the numbered
// text at the bottom.
std::string Reason(int decoderError) {
    switch (decoderError) {
        case SPNG_IO_ERROR: return "ファイルの読み込み中にエラーが発生しました";
        // Two codes share one text: the end of data as a read callback reports it, and libspng's
        // own code for the same thing.
        case SPNG_IO_EOF:
        case SPNG_EOF: return "ファイルが途中で終わっています";
        case SPNG_EINVAL: return "読み込みの指定が無効です";
        case SPNG_EMEM: return "メモリが足りません";
        case SPNG_EOVERFLOW: return "画像の大きさの計算が桁あふれしました";
        // Refuse answers this code with a message of its own and does not ask for these words.
        case SPNG_ESIGNATURE: return "ファイルの先頭に PNG 画像の印がありません";
        case SPNG_EWIDTH: return "画像の幅が不正です";
        case SPNG_EHEIGHT: return "画像の高さが不正です";
        // Unlike the two cases above, this and the next concern a limit set by the program, not a
        // size that PNG forbids.
        case SPNG_EUSER_WIDTH: return "画像の幅が上限を超えています";
        case SPNG_EUSER_HEIGHT: return "画像の高さが上限を超えています";
        case SPNG_EBIT_DEPTH: return "色のビット数が不正です";
        case SPNG_ECOLOR_TYPE: return "色の種類が不正です";
        case SPNG_ECOMPRESSION_METHOD: return "圧縮方式が不正です";
        case SPNG_EFILTER_METHOD: return "フィルター方式が不正です";
        case SPNG_EINTERLACE_METHOD: return "インターレース方式が不正です";
        case SPNG_EIHDR_SIZE: return "画像ヘッダーの長さが不正です";
        case SPNG_ENOIHDR: return "画像ヘッダーがありません";
        case SPNG_ECHUNK_POS: return "チャンクの位置が不正です";
        case SPNG_ECHUNK_SIZE: return "チャンクの長さが不正です";
        // LibspngReader makes a wrong CRC an error in ancillary chunks too, so this can appear
        // although the pixel data itself is intact.
        case SPNG_ECHUNK_CRC: return "チャンクのチェックサムが一致しません";
        case SPNG_ECHUNK_TYPE: return "チャンクの種類が不正です";
        case SPNG_ECHUNK_UNKNOWN_CRITICAL: return "読み込みに欠かせない未知のチャンクがあります";
        // The duplicate codes from here on concern chunks that PNG allows only once in a file.
        case SPNG_EDUP_PLTE: return "パレットが重複しています";
        case SPNG_EDUP_CHRM: return "色度の情報が重複しています";
        case SPNG_EDUP_GAMA: return "ガンマ値が重複しています";
        case SPNG_EDUP_ICCP: return "カラープロファイルが重複しています";
        case SPNG_EDUP_SBIT: return "有効ビット数の情報が重複しています";
        case SPNG_EDUP_SRGB: return "標準色空間の情報が重複しています";
        case SPNG_EDUP_BKGD: return "背景色の情報が重複しています";
        case SPNG_EDUP_HIST: return "パレットの使用頻度の情報が重複しています";
        case SPNG_EDUP_TRNS: return "透過色の情報が重複しています";
        case SPNG_EDUP_PHYS: return "ピクセルの寸法の情報が重複しています";
        case SPNG_EDUP_TIME: return "更新日時が重複しています";
        case SPNG_EDUP_OFFS: return "画像の位置の情報が重複しています";
        case SPNG_EDUP_EXIF: return "撮影情報が重複しています";
        case SPNG_ECHRM: return "色度の情報が不正です";
        case SPNG_EPLTE_IDX: return "パレットの番号が範囲外です";
        // Colour types 4 and 6 carry a full alpha channel, so PNG forbids tRNS there.
        case SPNG_ETRNS_COLOR_TYPE: return "この色の種類では透過色の情報を使えません";
        // An order error: the alpha values belong to palette entries, which must be known first.
        // The background and histogram cases further down are of the same kind.
        case SPNG_ETRNS_NO_PLTE: return "パレットより先に透過色の情報があります";
        case SPNG_EGAMA: return "ガンマ値が不正です";
        case SPNG_EICCP_NAME: return "カラープロファイルの名前が不正です";
        case SPNG_EICCP_COMPRESSION_METHOD: return "カラープロファイルの圧縮方式が不正です";
        case SPNG_ESBIT: return "有効ビット数の情報が不正です";
        case SPNG_ESRGB: return "標準色空間の情報が不正です";
        case SPNG_ETEXT: return "テキスト情報が不正です";
        case SPNG_ETEXT_KEYWORD: return "テキスト情報のキーワードが不正です";
        case SPNG_EZTXT: return "圧縮テキスト情報が不正です";
        case SPNG_EZTXT_COMPRESSION_METHOD: return "圧縮テキスト情報の圧縮方式が不正です";
        case SPNG_EITXT: return "多言語テキスト情報が不正です";
        case SPNG_EITXT_COMPRESSION_FLAG: return "多言語テキスト情報の圧縮の指定が不正です";
        case SPNG_EITXT_COMPRESSION_METHOD: return "多言語テキスト情報の圧縮方式が不正です";
        case SPNG_EITXT_LANG_TAG: return "多言語テキスト情報の言語名が不正です";
        case SPNG_EITXT_TRANSLATED_KEY: return "多言語テキスト情報の翻訳されたキーワードが不正です";
        case SPNG_EBKGD_NO_PLTE: return "パレットより先に背景色の情報があります";
        case SPNG_EBKGD_PLTE_IDX: return "背景色のパレット番号が範囲外です";
        case SPNG_EHIST_NO_PLTE: return "パレットより先にパレットの使用頻度の情報があります";
        case SPNG_EPHYS: return "ピクセルの寸法の情報が不正です";
        case SPNG_ESPLT_NAME: return "推奨パレットの名前が不正です";
        case SPNG_ESPLT_DUP_NAME: return "推奨パレットの名前が重複しています";
        case SPNG_ESPLT_DEPTH: return "推奨パレットのビット数が不正です";
        case SPNG_ETIME: return "更新日時が不正です";
        case SPNG_EOFFS: return "画像の位置の情報が不正です";
        case SPNG_EEXIF: return "撮影情報が不正です";
        case SPNG_EIDAT_TOO_SHORT: return "画像データが足りません";
        case SPNG_EIDAT_STREAM: return "画像データの圧縮が壊れています";
        case SPNG_EZLIB: return "圧縮データを展開できません";
        // Filter types run from 0 to 4; a row that starts with a higher byte is refused.
        case SPNG_EFILTER: return "画像データの行のフィルターが不正です";
        case SPNG_EBUFSIZ: return "出力先の大きさが足りません";
        case SPNG_EIO: return "入出力エラーが発生しました";
        case SPNG_EBUF_SET: return "入力元がすでに設定されています";
        case SPNG_EBADSTATE: return "読み込み処理が不正な状態になりました";
        case SPNG_EFMT: return "出力形式の指定が不正です";
        case SPNG_EFLAGS: return "読み込みの指定が不正です";
        // FormatOf and DescriptionChunks meet this when a picture has no palette or transparency.
        // They take it as absence, and no message comes of it.
        case SPNG_ECHUNKAVAIL: return "求めた情報は画像にありません";
        case SPNG_ENCODE_ONLY: return "書き込み専用の操作です";
        // LibspngReader::Decode takes this code from the row calls as the normal end of the
        // picture, not as a failure.
        case SPNG_EOI: return "画像データはすでに最後まで読まれています";
        case SPNG_ENOPLTE: return "パレットがありません";
        // Refuse has its own message for this code as well, so these words serve only a direct
        // call of Reason.
        case SPNG_ECHUNK_LIMITS: return "付加データが大きすぎます";
        case SPNG_EZLIB_INIT: return "圧縮データの展開を始められません";
        case SPNG_ECHUNK_STDLEN: return "チャンクの長さが規格と違います";
        case SPNG_EINTERNAL: return "読み込み処理の内部エラーです";
        case SPNG_ECTXTYPE: return "読み込みと書き込みの操作が食い違っています";
        case SPNG_ENOSRC: return "入力元が設定されていません";
        case SPNG_ENODST: return "出力先が設定されていません";
        case SPNG_EOPSTATE: return "前の操作が失敗したため続けられません";
        case SPNG_ENOTFINAL: return "画像の書き込みが完了していません";
        // Takes in whatever has no case above, 0 included. The number fills %1, so that a code
        // unknown here can still be looked up: 999 would show as 番号 999.
        default: return Messages::Fill("不明なエラー (番号 %1)", {std::to_string(decoderError)});
    }
}

}  // namespace PngDecoder
