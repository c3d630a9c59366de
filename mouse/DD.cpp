/*
 * Builds the continent game's window: three caption labels as drop areas and twelve flag pictures
 * registered with a ClickCarry. A drop goes to Label_DragDrop, which asks the shared
 * ContinentGame, then to Tota, which moves an accepted flag and reports every drop to the
 * program's callback.
 */
#include "DD.h"

#include "CaptionLabel.h"
#include "ClickCarry.h"
#include "Colour.h"
#include "Picture.h"
#include "Startup.h"
#include "Units.h"

namespace mouse {

namespace {
// The order must match the indexes that areaAccepts tests, such as 4 for Japan and 6 for Russia.
constexpr std::array<const char*, kFlagCount> kFlags{
    "flag_denmark.svg", "flag_finland.svg", "flag_germany.svg", "flag_italy.svg",
    "flag_japan.svg",   "flag_norway.svg",  "flag_russia.svg",  "flag_sweden.svg",
    "flag_turkey.svg",  "flag_uk.svg",      "flag_canada.svg",  "flag_usa.svg",
};

QString flagPath(const char* file) {
    return QStringLiteral(":/mouse/pictures/") + QLatin1String(file);
}
} // namespace

DD::DD(ContinentGame& game, std::function<void(const DropOutcome&)> dropped, QWidget* parent)
    : QWidget(parent), game_(game), dropped_(std::move(dropped)) {
    setAttribute(Qt::WA_DeleteOnClose);
    ui::setBackground(this, colour::titleBarText());

    Label1_ = makeArea(Area::NorthAmerica, QStringLiteral("Label1"),
                       QStringLiteral("Северная Америка"), 0, 1452);
    Label2_ =
        makeArea(Area::Europe, QStringLiteral("Label2"), QStringLiteral("Европа"), 1440, 5052);
    Label3_ = makeArea(Area::Asia, QStringLiteral("Label3"), QStringLiteral("Азия"), 6480, 1212);

    // The carrier exists before the flags, since each flag is added to it as it is made.
    carry_ = new ClickCarry(this);
    // Made after the areas, so that a flag always lies on top of them.
    for (std::size_t i = 0; i < Picture1_.size(); ++i) {
        Picture* flag = new Picture(this, QStringLiteral("Picture1_%1").arg(i));
        // Flags stand 600 twips apart from 120, so the twelfth spans 6720 to 7212, above the areas
        // that start at a top of 1440.
        flag->setGeometryTwips(120 + 600 * static_cast<double>(i), 240, 492, 492);
        flag->setBackground(colour::bgr(0x00FF0000));
        // Drawn for a square, filling the box, with a dark outline that keeps
        // a white flag apart from the white areas.
        flag->setPicture(flagPath(kFlags[i]), Picture::Fit::Stretch);
        flag->setOutline(QColor(0x30, 0x30, 0x30));
        flag->setAutoDrag(true);
        flag->setCursor(Qt::OpenHandCursor);
        carry_->add(flag);
        Picture1_[i] = flag;
    }

    ui::setFixedWindow(this, QStringLiteral("Поместите в нужный раздел"), units::size(7620, 3948));
    setWindowIcon(QIcon(flagPath(kFlags[6])));
}

DD::~DD() = default;

CaptionLabel* DD::makeArea(Area area, const QString& name, const QString& caption, double left,
                           double width) {
    auto* label = new CaptionLabel(this, name);
    label->setGeometryTwips(left, 1440, width, 2532);
    label->setCaption(caption);
    label->setBorder(true);
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    label->setFont(ui::font(QStringLiteral("MS Sans Serif"), 10.8, true));
    label->setTextColour(colour::bgr(0x00000080));
    label->setBackground(colour::titleBarText());
    // Only this window's flags may be dropped here; whether the area takes
    // the flag is decided by the drop itself, without a hint while dragging.
    label->setDropFilter([this](QWidget* source) { return flagIndex(source) >= 0; });
    // The filter passes any of these flags, so one the area refuses still arrives here and is
    // reported as refused.
    connect(label, &CaptionLabel::dropped, this, [this, area, label](QWidget* source, QPoint pos) {
        Label_DragDrop(area, label, source, pos);
    });
    return label;
}

int DD::flagIndex(const QWidget* widget) const {
    const auto* picture = qobject_cast<const Picture*>(widget);
    if (picture == nullptr)
        return -1;
    for (std::size_t i = 0; i < Picture1_.size(); ++i)
        if (Picture1_[i] == picture)
            return static_cast<int>(i);
    return -1;
}

void DD::setDrag(pupilsettings::Drag drag) {
    // Any mode other than Click turns carrying off, leaving the held drag.
    carry_->setOn(drag == pupilsettings::Drag::Click);
}

void DD::putBack() {
    carry_->putBack();
}

void DD::Label_DragDrop(Area area, CaptionLabel* label, QWidget* source, QPoint pos) {
    const int index = flagIndex(source);
    // A source that is not one of this window's flags is ignored and not reported.
    if (index < 0)
        return;
    Tota(game_.drop(area, index), label, source, pos);
}

void DD::Tota(const DropOutcome& outcome, CaptionLabel* label, QWidget* source, QPoint pos) {
    if (outcome.accepted) {
        // The drop point is relative to the label, so adding the label's position gives window
        // coordinates; raise keeps the flag above the others.
        source->move(label->pos() + pos);
        source->raise();
    }
    // Refused drops are reported too, without moving the flag here.
    if (dropped_)
        dropped_(outcome);
}

} // namespace mouse
