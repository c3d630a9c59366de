/*
 * Supplies the texts both about windows share and the two per-game layouts that AboutWindow builds
 * from. Each factory fills an AboutVariant with client size, icon, captions and control
 * rectangles, all in twips, which AboutWindow converts to pixels. Only facetapAbout sets label3,
 * and that alone makes the window create Label3.
 */
#include "AboutVariant.h"

namespace abouttext {
const QString kFeedback = QStringLiteral(
    "Отзывы, свои предложения по созданию новых программ, а также заказы на пересылку "
    "бесплатных программ по электронной почте ( для пользователей ведомственных серверов ) "
    "присылайте на");
const QString kEmailTip = QStringLiteral(" Только без мата !!! ");
const QString kSiteTip = QStringLiteral(
    "  Документация для школ, бесплатные компьютерные программы для школ и не только ... ");
const QString kEarlierLabel = QStringLiteral("Исходная программа");
const QString kEarlierTip = QStringLiteral(" Перейти к просмотру ");
} // namespace abouttext

// The link rectangles set here (label3, label6, label7) are design positions; AboutWindow moves
// those labels to follow the measured text and uses these rectangles only as fallbacks.
AboutVariant facetapAbout() {
    AboutVariant v;
    v.clientWidth = 6480;
    v.clientHeight = 2610;
    v.iconPath = QStringLiteral(":/pictures/pc_mouse_angle.svg");
    v.picture2 = {120, 90, 1815, 2400};
    v.label1 = {2040, 90, 4155, 825};
    v.label1Caption = QStringLiteral(
        "Данная программа написана специально для начальной школы. Исходная программа , "
        "написанная для старшеклассников, оказалась слишком трудна в освоении малышами.");
    // The text of Label3, abouttext::kEarlierLabel, must appear verbatim in label1Caption, because
    // placeOverWords searches the paragraph for it and otherwise falls back to this rectangle.
    v.label3 = TwipsRect{3480, 285, 1695, 225};
    v.label2 = {2040, 930, 4155, 465};
    v.label2Caption = QStringLiteral("Программа проста в управлении. Необходимо щёлкать левой "
                                     "кнопкой на появляющуюся мордочку.");
    v.label5 = {2025, 1380, 4305, 810};
    v.label7 = {5310, 1965, 1095, 210};
    v.label4 = {2670, 2265, 1065, 255};
    v.label4Caption = QStringLiteral("Сайт автора ");
    v.label6 = {3690, 2265, 1485, 225};
    return v;
}

// label3 is left empty here, so this window has no Label3; the CR LF inside label2Caption is
// passed through lines::forDisplay by CaptionLabel::setCaption.
AboutVariant pathtraceAbout() {
    AboutVariant v;
    v.clientWidth = 6765;
    v.clientHeight = 3210;
    v.iconPath = QStringLiteral(":/pictures/face_smile.svg");
    v.picture2 = {120, 210, 1815, 2400};
    v.label1 = {2040, 90, 4560, 465};
    v.label1Caption =
        QStringLiteral("Программа тренировки точности перемещения мышки для начальной школы.");
    v.label2 = {2025, 480, 4530, 1410};
    v.label2Caption = QStringLiteral(
        "Данная программа написана специально для начального обучения.  Как известно, довольно "
        "трудно привыкнуть к управлению мышки. Особенно, к необходимости точности перемещения "
        "указателя мышки по \"главному меню\" Window.\r\n"
        "Эта программа приучит к аккуратному и точному перемещению указателя мышки по экрану.");
    v.label5 = {2025, 1875, 4575, 810};
    v.label7 = {4080, 2460, 1095, 210};
    v.label4 = {750, 2820, 3465, 255};
    v.label4Caption = QStringLiteral("Другие мои программы находятся на сайте");
    // label6 starts at 4230 = 750 + 3465 + 15, just right of Label4's box in the design.
    v.label6 = {4230, 2820, 1485, 225};
    return v;
}
