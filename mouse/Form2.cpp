/*
 * Builds the about window entirely in its constructor: a background in the title-bar text colour,
 * three top-centred labels and one picture placed in twips, filled from the credits texts, then a
 * fixed size. Nothing in it reacts after that, and closing it deletes it.
 */
#include "Form2.h"

#include "CaptionLabel.h"
#include "Colour.h"
#include "Credits.h"
#include "Picture.h"
#include "Startup.h"
#include "Units.h"

namespace mouse {

Form2::Form2(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    const QColor background = colour::titleBarText();
    ui::setBackground(this, background);

    // The lambda gives every label the same alignment and background, so that only the name,
    // place, size and font differ.
    auto label = [this, &background](const QString& name, double left, double top, double width,
                                     double height, const QFont& font) {
        auto* l = new CaptionLabel(this, name);
        l->setGeometryTwips(left, top, width, height);
        l->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        l->setFont(font);
        l->setBackground(background);
        return l;
    };
    Label1_ = label(QStringLiteral("Label1"), 120, 120, 2772, 972,
                    ui::font(QStringLiteral("Monotype Corsiva"), 12, true, true));
    Label2_ = label(QStringLiteral("Label2"), 240, 1320, 3372, 732,
                    ui::font(QStringLiteral("Monotype Corsiva"), 10.2, false, true));
    Label3_ = label(QStringLiteral("Label3"), 120, 2280, 3492, 732,
                    ui::font(QStringLiteral("Times New Roman"), 7.8));

    Picture1_ = new Picture(this, QStringLiteral("Picture1"));
    Picture1_->setGeometryTwips(3120, 120, 852, 732);
    Picture1_->setBackground(background);
    // TopLeftClip draws the picture from the corner and cuts off whatever is larger than the 852
    // by 732 twip box.
    Picture1_->setPicture(QString::fromUtf8(credits::kPicture), Picture::Fit::TopLeftClip);

    // The heading and the author stand on two lines, joined by CR LF.
    Label1_->setCaption(QString::fromUtf8(credits::kAuthorHeading) + QStringLiteral("\r\n") +
                        QString::fromUtf8(credits::kAuthor));
    Label2_->setCaption(QString::fromUtf8(credits::kRole));
    Label3_->setCaption(QString::fromUtf8(credits::kCredit));

    // setFixedWindow is given the size in twips through units::size, like every geometry set here.
    ui::setFixedWindow(this, QStringLiteral("Об авторе"), units::size(4200, 3624));
}

} // namespace mouse
