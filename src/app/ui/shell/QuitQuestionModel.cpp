#include "ui/shell/QuitQuestionModel.h"

QuitQuestionModel::QuitQuestionModel(QObject *parent) : ScreenViewModel(parent)
{
    // The language may change while the app runs.
    connect(this, &ScreenViewModel::localeChanged, this, &QuitQuestionModel::textsChanged);
}
