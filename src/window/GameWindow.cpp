#include "GameWindow.h"

#include "ButtonKeys.h"
#include "ButtonTouch.h"
#include "FocusKeepingButton.h"
#include "JapaneseFonts.h"
#include "MenuBarKeys.h"
#include "NumberBox.h"
#include "Pictures.h"
#include "RulesMenu.h"
#include "ScreenPlacement.h"
#include "Twips.h"

#include <QLayout>
#include <QMenuBar>
#include <QShortcut>
#include <algorithm>

namespace {

constexpr QSize kClientTwips{6570, 6600};
constexpr QPoint kWindowPlaceTwips{1335, 1875};

QPushButton* createStartButton(QWidget* parent) {
    auto* button = new FocusKeepingButton(QStringLiteral("勝負！"), parent);
    button->setObjectName(QStringLiteral("C1"));
    button->setGeometry(twips::rect(240, 5880, 1215, 495));
    button->setFont(japaneseFont(FontKind::Gothic, 14.25, QFont::Normal));
    button->setAutoDefault(false);
    button->setDefault(false);
    clickOnReturn(button);
    clickOnTaps(button);
    return button;
}

QLineEdit* createNumberBox(const char* name, const QString& whose, const QRect& box,
                           QWidget* parent) {
    auto* edit = new NumberBox(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(whose);
    edit->setGeometry(box);
    edit->setFont(japaneseFont(FontKind::Gothic, 20.25, QFont::Normal));
    // The player reads the digit here but never writes it: only the game sets the text.
    edit->setReadOnly(true);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setAcceptDrops(false);
    return edit;
}

// A screen reader names a label by what it is, also while it is empty, and reads its caption
// as the description.
AutoSizeLabel* createLabel(const char* name, const QString& meaning, const QRect& box,
                           AutoSizeLabel::Anchor anchor, const QFont& font, QWidget* parent) {
    auto* label = new AutoSizeLabel(box, anchor, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(meaning);
    label->setFont(font);
    return label;
}

PictureBox* createPicture(const QString& objectName, const QString& resource,
                          const QString& accessibleName, const QRect& box, bool visible,
                          QWidget* parent) {
    auto* picture = new PictureBox(loadPicture(resource), box, parent);
    picture->setObjectName(objectName);
    picture->setAccessibleName(accessibleName);
    picture->setVisible(visible);
    return picture;
}

std::array<PictureBox*, 4> createHands(QWidget* parent) {
    struct Hand {
        HandPicture index;
        QRect box;
    };
    // Each hand stands on the side of the face box it points to. They are created from the
    // hand below the face round to the hand on its left.
    const Hand hands[] = {{HandDown, twips::rect(2520, 3360, 1050, 1200)},
                          {HandRight, twips::rect(3720, 2160, 1200, 1050)},
                          {HandUp, twips::rect(2520, 840, 1050, 1200)},
                          {HandLeft, twips::rect(1080, 2160, 1200, 1050)}};
    std::array<PictureBox*, 4> created{};
    for (const Hand& hand : hands)
        created[hand.index] =
            createPicture(QStringLiteral("I2(%1)").arg(hand.index), handPictureResource(hand.index),
                          handAccessibleName(hand.index), hand.box, false, parent);
    return created;
}

std::array<PictureBox*, 5> createFaces(QWidget* parent) {
    // All five faces share one box. Among siblings Qt paints the later-created on top, so the
    // faces are created from the front face down to the face turned right: a direction face
    // always covers the front face, and of two direction faces the one with the smaller index
    // is seen.
    const QRect faceBox = twips::rect(2400, 2160, 1200, 1050);
    std::array<PictureBox*, 5> created{};
    for (int index = FaceFront; index >= FaceRight; --index)
        created[index] =
            createPicture(QStringLiteral("I1(%1)").arg(index), facePictureResource(index),
                          faceAccessibleName(index), faceBox, index == FaceFront, parent);
    return created;
}

QWidget* createClientArea(QMainWindow* window) {
    auto* clientArea = new QWidget(window);
    clientArea->setObjectName(QStringLiteral("client"));
    clientArea->setFixedSize(twips::size(kClientTwips.width(), kClientTwips.height()));
    window->setCentralWidget(clientArea);
    return clientArea;
}

} // namespace

GameWindow::GameWindow(QWidget* parent)
    : QMainWindow(parent), clientArea_(createClientArea(this)),
      fingerTurnTimer(new ControlTimer("T1", false, this)),
      startButtonTimer(new ControlTimer("T3", true, this)),
      faceTurnTimer(new ControlTimer("T2", false, this)),
      startButton(createStartButton(clientArea_)),
      computerDigitBox(createNumberBox("Text2", QStringLiteral("コンピューターの数字"),
                                       twips::rect(240, 3120, 495, 540), clientArea_)),
      playerDigitBox(createNumberBox("Text1", QStringLiteral("あなたの数字"),
                                     twips::rect(240, 3720, 495, 540), clientArea_)),
      roleLabel(createLabel("L2", QStringLiteral("あなたの役"), twips::rect(840, 3960, 105, 240),
                            AutoSizeLabel::Anchor::Left,
                            japaneseFont(FontKind::Gothic, 12, QFont::Bold), clientArea_)),
      callLabel(createLabel("L1", QStringLiteral("掛け声"), twips::rect(3075, 5040, 465, 825),
                            AutoSizeLabel::Anchor::Centre,
                            japaneseFont(FontKind::Mincho, 41.25, QFont::Bold), clientArea_)),
      hands(createHands(clientArea_)), faces(createFaces(clientArea_)),
      rulesMenu(addRulesMenu(menuBar())), announcer(new Announcer(this)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowIcon(programIcon());
    reachMenuBarFromKeyboard(menuBar(), rulesMenu);

    QPalette rolePalette = roleLabel->palette();
    rolePalette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    roleLabel->setPalette(rolePalette);

    // No control ever moves, so the window keeps its size and no frame offers to maximise it
    // (a frame hint takes effect only on a customised frame). Qt's own title bar on Wayland offers
    // to maximise it all the same: there the platform's code holds it to its size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    // Labels take no focus; Tab goes round the two number boxes and the start button.
    setTabOrder(playerDigitBox, computerDigitBox);
    setTabOrder(computerDigitBox, startButton);
    playerDigitBox->setFocus();

    // The start button is the window's cancel button: Escape clicks it from any control, and
    // click() itself does nothing while the button is disabled.
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cancel->setContext(Qt::WindowShortcut);
    connect(cancel, &QShortcut::activated, startButton, &QPushButton::click);
}

bool GameWindow::isSeen(const PictureBox* picture) const {
    if (picture->isHidden())
        return false;
    // Of the faces, the one with the smaller index lies on top (createFaces).
    const auto face = std::find(faces.begin(), faces.end(), picture);
    return face == faces.end() || std::all_of(faces.begin(), face, [](const PictureBox* above) {
               return above->isHidden();
           });
}

void GameWindow::open() {
    Q_EMIT loaded();
    // On a screen too small for the window, the digits say who points and who turns the face,
    // and the start button starts the rounds; what stands above them comes as far as it can.
    placeOnScreen(this, twips::point(kWindowPlaceTwips.x(), kWindowPlaceTwips.y()),
                  {computerDigitBox, playerDigitBox, startButton});
    // At its own size everywhere: show() would fill the screen where a platform shows windows
    // full screen by default, as the browser's does.
    showNormal();
    // A platform that activates a window as soon as it is made (the browser's) does so before
    // the controls are shown, and Qt then passes the focus on from the hidden player's box.
    playerDigitBox->setFocus();
}
