#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;
class QTextEdit;
class QWidget;

// Building blocks for the windows: each control is made with its objectName and
// its geometry (left, top, width, height) in one call, in creation order. A
// screen reader announces labels and buttons by their text, and the other
// controls by what their name says they are for.
namespace controls {

// The words of a control's name as a screen reader says them.
QString spokenName(const QString &objectName);

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry);
// Single-line field that takes text of any length.
QLineEdit *lineEdit(QWidget *parent, const char *name, const QRect &geometry);
QPushButton *button(QWidget *parent, const char *name, const QString &text, const QRect &geometry);
// Multi-line plain text area with a vertical scroll bar.
QTextEdit *textArea(QWidget *parent, const char *name, const QRect &geometry);
QComboBox *popup(QWidget *parent, const char *name, const QRect &geometry);
QLabel *imageWell(QWidget *parent, const char *name, const QPixmap &picture, const QRect &geometry);

// "Hidden" is invisible and disabled; "shown" is visible and enabled.
void hide(QWidget *control);
void show(QWidget *control);

// A status label's text on its one line: a problem's lines joined, and also
// in the label's tooltip, so the part beyond the label's width can be read.
void setStatus(QLabel *status, const QString &text);

void setTextColor(QWidget *control, const QColor &color);
void setBackground(QWidget *control, const QColor &color);

// The copyright line the windows carry.
QString copyrightLine();

} // namespace controls
