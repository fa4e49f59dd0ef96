#include "ui/FormDHTML.h"

#include "ui_FormDHTML.h"

#include "ui/CompactTabStyle.h"
#include "ui/KeyboardFocus.h"
#include "ui/LinkSizeValidator.h"
#include "ui/TabPageKeys.h"
#include "ui/WindowPlacement.h"

#include "components/DesignScale.h"
#include "components/HandlerGuard.h"

#include "engine/settings/EffectChoices.h"
#include "engine/settings/EffectDefaults.h"
#include "engine/settings/EffectRules.h"
#include "engine/settings/EffectSettings.h"
#include "engine/settings/LinkSize.h"

#include <QAbstractItemView>
#include <QTabBar>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillory {

namespace {

/// Where the dialog opens while that is near the wizard.
constexpr QPoint kDesignPosition(254, 116);

/// The swatch colours of kColorNames, item for item: red in the low byte,
/// blue in the third; the first stands for "no colour".
constexpr std::array<std::int32_t, kColorNames.size()> kColorValues{0x1FFFFFFF, 0x000000, 0x000080, 0x008000,
    0x008080, 0x800000, 0x800080, 0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF,
    0xFFFF00, 0xFFFFFF};

/// Where @p value stands in @p items, or the size of @p items when nowhere.
template <std::size_t N>
constexpr std::size_t ItemOf(const std::array<std::string_view, N>& items, std::string_view value)
{
    std::size_t item = 0;
    while (item < N && items[item] != value) {
        ++item;
    }
    return item;
}

// The lists open on the defaults, so each default must be one of their items.
constexpr std::size_t kDefaultColorItem = ItemOf(kColorNames, kEffectDefaults.LinkColor);
static_assert(kDefaultColorItem < kColorNames.size());
constexpr std::size_t kDefaultWeightItem = ItemOf(kFontWeights, kEffectDefaults.FontWeight);
static_assert(kDefaultWeightItem < kFontWeights.size());
constexpr std::size_t kDefaultStyleItem = ItemOf(kFontStyles, kEffectDefaults.FontStyle);
static_assert(kDefaultStyleItem < kFontStyles.size());
/// The animation list has "Off" before the names.
constexpr std::size_t kDefaultAnimationItem = ItemOf(kAnimationNames, kEffectDefaults.Animation) + 1;
static_assert(kDefaultAnimationItem <= kAnimationNames.size());
static_assert(!kEffectDefaults.EnterTransOn, "the transition lists open on None");

/// The colour item that switches the hover effect off.
constexpr std::string_view kNoColor = kColorNames[0];

/// The items of the three transition lists: "None", then the reveal
/// transitions in filter order. Some captions end in a blank, as users have
/// always seen them.
constexpr std::array<std::string_view, kLastTransition + 2> kTransitionCaptions{"None", "Box in", "Box out",
    "Circle in", "Circle out", "Wipe up", "Wipe down", "Wipe right ", "Wipe left ", "Vertical blinds",
    "Horizontal blinds", "Checkerboard across", "Checkerboard down", "Random dissolve ", "Split vertical in ",
    "Split vertical out ", "Split horizontal in", "Split horizontal out", "Strips left down ", "Strips left up ",
    "Strips right down", "Strips right up", "Random bars horizontal", "Random bars vertical", "Random"};

/// The items of the animation list: "Off", then one caption for each of
/// kAnimationNames, in its order.
constexpr std::array<std::string_view, kAnimationNames.size() + 1> kAnimationCaptions{"Off", "Fly From Bottom",
    "Fly From Left", "Fly From Right", "Fly From Top", "Fly From Bottom-Left", "Fly From Bottom-Right",
    "Fly From Top-Left", "Fly From Top-Right", "Fly From Top-Right by Word", "Fly From Bottom-Right by Word",
    "Drop in by Word", "Spiral"};

/// The hover size that stands for "no size given".
constexpr std::string_view kNormalSize = "normal";
/// The sizes offered after "normal": every even number of points in this range.
constexpr int kSmallestSize = 8;
constexpr int kLargestSize = 100;

/// The spinner position of a duration text; -1 unless the spinner writes
/// back exactly that text.
constexpr int SpinnerSeconds(std::string_view text)
{
    if (text.empty() || text.size() > 2 || (text.size() == 2 && text[0] == '0')) {
        return -1;
    }
    int seconds = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return -1;
        }
        seconds = seconds * 10 + (digit - '0');
    }
    return seconds <= kLongestDuration ? seconds : -1;
}

static_assert(SpinnerSeconds(kEffectDefaults.EnterDur) >= 0 && SpinnerSeconds(kEffectDefaults.ExitDur) >= 0
    && SpinnerSeconds(kEffectDefaults.OtherDur) >= 0);

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <std::size_t N>
void AddItems(QComboBox& list, const std::array<std::string_view, N>& items)
{
    for (const std::string_view item : items) {
        list.addItem(ToQString(item));
    }
}

/// A pick in a transition list: item 0 ("None") switches the effect off and
/// leaves its number as it was; any other item switches it on with the
/// item's reveal number.
void PickTransition(int item, bool& on, std::string& number)
{
    if (item <= 0) {
        on = false;
        return;
    }
    number = std::to_string(item - 1);
    on = true;
}

} // namespace

TfrmDHTML::TfrmDHTML(TEffectSettings& settings, QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::TfrmDHTML>())
    , settings_(settings)
    , opened_(settings)
{
    ui_->setupUi(this);
    ScaleToTextSize(*this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    FitTabCaptions();
    ui_->udEnterDur->setBuddy(ui_->txtEnterDur);
    ui_->udExitDur->setBuddy(ui_->txtExitDur);
    ui_->UpDown3->setBuddy(ui_->txtOtherDur);
    NamePopUpLists();
    new TTabPageKeys(*ui_->pgTabs);
    // Typed sizes are kept as typed, so no completion may change them; only
    // what a style sheet can hold may be typed.
    ui_->cboSize->setCompleter(nullptr);
    ui_->cboSize->setValidator(new TLinkSizeValidator(ui_->cboSize));
    LoadItemLists();

    // Lists answer only the user's picks and typing; the check boxes answer
    // every change of their tick, the dialog's own included.
    connect(ui_->cboSize, &QComboBox::activated, this, Guarded(this, &TfrmDHTML::cboSizeChange));
    connect(ui_->cboSize->lineEdit(), &QLineEdit::textEdited, this, Guarded(this, &TfrmDHTML::cboSizeChange));
    connect(ui_->cboColor, &TColorCombo::userChanged, this, Guarded(this, &TfrmDHTML::cboColorChange));
    connect(ui_->cboTransList, &QComboBox::activated, this, Guarded(this, &TfrmDHTML::cboTransListChange));
    connect(ui_->cboExitTrans, &QComboBox::activated, this, Guarded(this, &TfrmDHTML::cboExitTransChange));
    connect(ui_->cboOtherTrans, &QComboBox::activated, this, Guarded(this, &TfrmDHTML::cboOtherTransChange));
    connect(ui_->cboAnimation, &QComboBox::activated, this, Guarded(this, &TfrmDHTML::cboAnimationChange));
    connect(ui_->chkAniHeadings, &QCheckBox::toggled, this, Guarded(this, &TfrmDHTML::chkAniHeadingsClick));
    connect(ui_->chkAniImages, &QCheckBox::toggled, this, Guarded(this, &TfrmDHTML::chkAniImagesClick));
    connect(ui_->btnOK, &QPushButton::clicked, this, Guarded(this, &TfrmDHTML::btnOKClick));
    connect(ui_->btnCancel, &QPushButton::clicked, this, Guarded(this, &TfrmDHTML::btnCancelClick));

    FormCreate();
    PlaceDialog(*this, kDesignPosition);
    ShowFocusRing(*this);
}

TfrmDHTML::~TfrmDHTML() = default;

/// The sizes are the design's, but the font is the desktop's: tabs get narrow
/// margins and, where that is not enough, somewhat narrower letters. Where a
/// larger desktop font needs more room still, the tab control, and the
/// dialog with it, grow to fit every caption whole, the buttons keeping their
/// place beside it.
void TfrmDHTML::FitTabCaptions()
{
    QTabBar& tabs = *ui_->pgTabs->tabBar();
    auto* style = new TCompactTabStyle;
    style->setParent(this);
    tabs.setStyle(style);
    tabs.setElideMode(Qt::ElideNone);
    tabs.setUsesScrollButtons(false);
    QFont font = tabs.font();
    for (int stretch = QFont::Unstretched; stretch > QFont::Condensed && tabs.sizeHint().width() > ui_->pgTabs->width();) {
        stretch -= 5;
        font.setStretch(stretch);
        tabs.setFont(font);
    }
    const int wider = tabs.sizeHint().width() - ui_->pgTabs->width();
    if (wider <= 0)
        return;
    ui_->pgTabs->resize(ui_->pgTabs->width() + wider, ui_->pgTabs->height());
    for (QWidget* button : {static_cast<QWidget*>(ui_->btnOK), static_cast<QWidget*>(ui_->btnCancel)})
        button->move(button->x() + wider, button->y());
    setFixedSize(width() + wider, height());
}

/// Names the pop-up list of each list box after the list box, for a screen
/// reader that meets it open.
void TfrmDHTML::NamePopUpLists()
{
    for (QComboBox* list : findChildren<QComboBox*>())
        list->view()->setAccessibleName(list->accessibleName());
    ui_->cboSize->lineEdit()->setAccessibleName(ui_->cboSize->accessibleName());
}

/// The lists as the layout holds them, before creation adds to them.
void TfrmDHTML::LoadItemLists()
{
    ui_->cboSize->addItem(ToQString(kNormalSize));
    AddItems(*ui_->cbFontWeight, kFontWeights);
    AddItems(*ui_->cbStyle, kFontStyles);
    for (QComboBox* list : {ui_->cboTransList, ui_->cboExitTrans, ui_->cboOtherTrans}) {
        AddItems(*list, kTransitionCaptions);
    }
    AddItems(*ui_->cboAnimation, kAnimationCaptions);
}

void TfrmDHTML::FormCreate()
{
    ApplyOpeningEffects(settings_);

    ui_->cboSize->setEditText(ToQString(kEffectDefaults.LinkSize));

    for (std::size_t i = 0; i < kColorNames.size(); ++i) {
        ui_->cboColor->AddColor(ToQString(kColorNames[i]), kColorValues[i]);
    }

    for (QComboBox* list : {ui_->cboTransList, ui_->cboExitTrans, ui_->cboOtherTrans, ui_->cboAnimation}) {
        list->setCurrentIndex(0);
    }

    ui_->UpDown3->setPosition(SpinnerSeconds(kEffectDefaults.OtherDur));
    ui_->udEnterDur->setPosition(SpinnerSeconds(kEffectDefaults.EnterDur));
    ui_->udExitDur->setPosition(SpinnerSeconds(kEffectDefaults.ExitDur));

    for (int size = kSmallestSize; size <= kLargestSize; size += 2) {
        ui_->cboSize->addItem(QString::number(size));
    }

    ui_->cboColor->setCurrentIndex(static_cast<int>(kDefaultColorItem));

    ui_->chkAniImages->setEnabled(true);
    ui_->chkAniHeadings->setEnabled(true);
    // Each box that this ticks writes its rule's fields, to what they already hold.
    ui_->chkAniImages->setChecked(kEffectDefaults.AniImages);
    ui_->chkAniHeadings->setChecked(kEffectDefaults.AniHeadings);

    ui_->cboAnimation->setCurrentIndex(static_cast<int>(kDefaultAnimationItem));
    ui_->cbFontWeight->setCurrentIndex(static_cast<int>(kDefaultWeightItem));
    ui_->cbStyle->setCurrentIndex(static_cast<int>(kDefaultStyleItem));
}

void TfrmDHTML::cboSizeChange()
{
    const QString size = ui_->cboSize->currentText();
    // A size still being typed ("12.") keeps the last whole one.
    if (size.isEmpty() || IsLinkSize(size.toStdString()))
        settings_.LinkSize = size.isEmpty() ? std::string(kNormalSize) : size.toStdString();
}

void TfrmDHTML::cboColorChange()
{
    const QString name = ui_->cboColor->SelectedName();
    settings_.LinkColor = name.toStdString();
    settings_.LinksOn = name != ToQString(kNoColor);
}

void TfrmDHTML::cboTransListChange()
{
    PickTransition(ui_->cboTransList->currentIndex(), settings_.EnterTransOn, settings_.EnterTrans);
}

void TfrmDHTML::cboExitTransChange()
{
    PickTransition(ui_->cboExitTrans->currentIndex(), settings_.ExitTransOn, settings_.ExitTrans);
}

void TfrmDHTML::cboOtherTransChange()
{
    const int item = ui_->cboOtherTrans->currentIndex();
    PickTransition(item, settings_.OtherTransOn, settings_.OtherTrans);
    if (item <= 0) {
        // The box comes back as it was left: a tick cleared by a transition stays cleared.
        ui_->chkAniImages->setEnabled(true);
        return;
    }
    // Images that reveal themselves cannot also be animated.
    ui_->chkAniImages->setEnabled(false);
    ui_->chkAniImages->setChecked(false);
    settings_.AniImages = false;
}

void TfrmDHTML::cboAnimationChange()
{
    const int item = ui_->cboAnimation->currentIndex();
    if (item == 0) {
        settings_.AnimationOn = false;
    } else if (item > 0 && item <= static_cast<int>(kAnimationNames.size())) {
        settings_.Animation = kAnimationNames[static_cast<std::size_t>(item - 1)];
    }
    if (item <= 0) {
        ui_->chkAniImages->setEnabled(false);
        ui_->chkAniImages->setChecked(false);
        ui_->chkAniHeadings->setEnabled(false);
        ui_->chkAniHeadings->setChecked(false);
        return;
    }
    settings_.AnimationOn = true;
    ui_->chkAniHeadings->setEnabled(true);
    const bool imagesCanMove = ImagesCanBeAnimated(ui_->cboOtherTrans->currentIndex() != 0, settings_.Animation);
    ui_->chkAniImages->setEnabled(imagesCanMove);
    if (!imagesCanMove) {
        ui_->chkAniImages->setChecked(false);
        settings_.AniImages = false;
        if (ui_->chkAniHeadings->isChecked()) {
            settings_.AniHeadings = true;
        }
    }
}

void TfrmDHTML::chkAniHeadingsClick(bool ticked)
{
    settings_.AniHeadings = ticked;
    settings_.AnimationOn = ticked;
}

void TfrmDHTML::chkAniImagesClick(bool ticked)
{
    settings_.AniImages = ticked;
    settings_.AnimationOn = ticked;
}

void TfrmDHTML::btnOKClick()
{
    settings_.OtherDur = ui_->txtOtherDur->text().toStdString();
    settings_.EnterDur = ui_->txtEnterDur->text().toStdString();
    settings_.ExitDur = ui_->txtExitDur->text().toStdString();
    settings_.FontWeight = ui_->cbFontWeight->currentText().toStdString();
    settings_.FontStyle = ui_->cbStyle->currentText().toStdString();
    accept();
}

void TfrmDHTML::btnCancelClick()
{
    reject();
}

void TfrmDHTML::reject()
{
    // Picks take effect as they are made; a cancelled dialog takes them all back.
    RunHandler([this] { settings_ = opened_; });
    QDialog::reject();
}

} // namespace quillory
