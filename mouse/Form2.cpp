#include "Form2.h"

#include "CaptionLabel.h"
#include "Colour.h"
#include "Credits.h"
#include "Picture.h"
#include "Startup.h"
#include "Units.h"

Form2::Form2(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    const QColor background = colour::titleBarText();
    ui::setBackground(this, background);

    auto label = [this, &background](const QString& name, double left, double top, double width,
                                     double height, const QFont& font) {
        auto* l = new CaptionLabel(this, name);
        l->setGeometryTwips(left, top, width, height);
        l->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        l->setFont(font);
        l->setBackground(background);
        return l;
    };
    Label1 = label(QStringLiteral("Label1"), 120, 120, 2772, 972,
                   ui::font(QStringLiteral("Monotype Corsiva"), 12, true, true));
    Label2 = label(QStringLiteral("Label2"), 240, 1320, 3372, 732,
                   ui::font(QStringLiteral("Monotype Corsiva"), 10.2, false, true));
    Label3 = label(QStringLiteral("Label3"), 120, 2280, 3492, 732,
                   ui::font(QStringLiteral("Times New Roman"), 7.8));

    Picture1 = new Picture(this, QStringLiteral("Picture1"));
    Picture1->setGeometryTwips(3120, 120, 852, 732);
    Picture1->setBackground(background);
    Picture1->setPicture(QString::fromUtf8(credits::kPicture), Picture::Fit::TopLeftClip);

    Label1->setCaption(QString::fromUtf8(credits::kAuthorHeading) + QStringLiteral("\r\n") +
                       QString::fromUtf8(credits::kAuthor));
    Label2->setCaption(QString::fromUtf8(credits::kRole));
    Label3->setCaption(QString::fromUtf8(credits::kCredit));

    ui::setFixedWindow(this, QStringLiteral("Об авторе"), units::size(4200, 3624));
}
