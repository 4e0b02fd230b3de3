/*
 * Only forwards construction to QStackedWidget and adds no behaviour.
 */
#include "Widgets/TarselStackedWidget.h"

TarselStackedWidget::TarselStackedWidget(QWidget* parent) : QStackedWidget(parent) {}

TarselStackedWidget::~TarselStackedWidget() = default;
