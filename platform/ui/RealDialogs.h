#pragma once

#include "platform/ui/DialogSeam.h"

// The platform's common dialogs themselves, shown modally; only the dialog seam calls them.
namespace RealDialogs {
QString folder(QWidget* owner, const QString& caption, const QString& startFolder, bool includeFiles);
DialogSeam::FileAnswer files(QWidget* owner, const DialogSeam::FileRequest& request);
DialogSeam::ColorAnswer color(QWidget* owner, const DialogSeam::ColorRequest& request);
DialogSeam::FontAnswer font(QWidget* owner, const DialogSeam::FontRequest& request);
bool print(QWidget* owner, QPrinter& printer, const DialogSeam::PrintRequest& request);
bool pageSetup(QWidget* owner, QPrinter& printer, const DialogSeam::PageRequest& request);
QString input(QWidget* owner, const QString& prompt, const QString& title, const QString& defaultValue);
} // namespace RealDialogs
