/*
 * Implements the preprocessor as a no-op: the sheet is left unchanged.
 */
#include "QssPreprocessor.h"

QssPreprocessor::~QssPreprocessor() = default;

void QssPreprocessor::Process(QString&) {}
