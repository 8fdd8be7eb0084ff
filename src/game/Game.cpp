#include "Game.h"

#include "RoundControl.h"
#include "TurnTicks.h"
#include "window/Form1.h"

Game::Game(Form1& form, RandomSource& random, const KeyStateSource& keys)
    : context_{form, random, keys} {
    connect(&form, &Form1::Load, this, [this] { Form1_Load(context_); });
    connect(form.C1, &QPushButton::clicked, this, [this] { C1_Click(context_); });
    connect(form.T3, &QTimer::timeout, this, [this] { T3_Timer(context_); });
    connect(form.T1, &QTimer::timeout, this, [this] { T1_Timer(context_); });
    connect(form.T2, &QTimer::timeout, this, [this] { T2_Timer(context_); });
}
