#include "RoundControl.h"

#include "Draws.h"
#include "GameContext.h"
#include "RandomSource.h"
#include "window/Form1.h"

namespace {

QString digitText(float digit) {
    return QString::number(static_cast<int>(digit));
}

} // namespace

void Form1_Load(GameContext& game) {
    game.random.seedFromClock();
}

void C1_Click(GameContext& game) {
    Form1& form = game.form;
    form.Text1->setText(digitText(digitFrom(game.random.next())));
    form.Text2->setText(digitText(digitFrom(game.random.next())));

    // Each box holds one digit, so the order of the texts is the order of the numbers.
    if (form.Text1->text() > form.Text2->text())
        form.T1->setEnabled(true);
    if (form.Text1->text() < form.Text2->text())
        form.T2->setEnabled(true);

    form.L1->setCaption(QStringLiteral("あっちむいて"));
    form.C1->setEnabled(false);

    for (int index = 0; index < 4; ++index) {
        form.I1[index]->setVisible(false);
        form.I2[index]->setVisible(false);
    }
    form.I1[4]->setVisible(true);
    // A new turn shows no computer picture until its own key tick draws one; the last round's
    // direction would otherwise appear before the player has pressed anything.
    form.CpuDir.reset();
}

void T3_Timer(GameContext& game) {
    Form1& form = game.form;
    if (!form.T1->isEnabled() && !form.T2->isEnabled())
        form.C1->setEnabled(true);
}
