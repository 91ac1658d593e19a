/*
 * Makes the programs' controls at fixed positions, each with an object name. Controls without text
 * of their own get an accessible name built from that object name. Small helpers then show, hide,
 * colour and fill the controls, and set a status line.
 */
#include "Controls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTextEdit>

#include <limits>

namespace controls {
namespace {
// Sets the object name first, so named() can read it afterwards.
template<typename Control> Control *place(Control *control, const char *name, const QRect &geometry)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

// A control without text of its own is announced by what its name says it is for.
template<typename Control> Control *named(Control *control)
{
    // Needs the object name already set, which is why callers wrap place() in named().
    control->setAccessibleName(spokenName(control->objectName()));
    return control;
}
} // namespace

QString spokenName(const QString &objectName)
{
    // "StudentAnswerField" -> "Student answer": words at the capitals, without
    // the kind of control and the numbers that only tell controls apart.
    QStringList words;
    QString word;
    for (const QChar c : objectName) {
        // Digits are dropped entirely: "Answer2Field" reads as "Answer".
        if (c.isDigit())
            continue;
        // A new word starts only at a capital that follows a lower-case letter, so a run of
        // capitals stays one word.
        if (c.isUpper() && !word.isEmpty() && !word.back().isUpper()) {
            words << word;
            word.clear();
        }
        word += c;
    }
    if (!word.isEmpty())
        words << word;
    // "Field" is dropped only when it is not the only word.
    if (words.size() > 1 && words.last() == QLatin1String("Field"))
        words.removeLast();
    for (qsizetype i = 1; i < words.size(); ++i) {
        // Words after the first are lower-cased unless their second letter is a capital, so short
        // upper-case words keep their case. One-letter words are left as they are.
        if (words[i].size() > 1 && !words[i].at(1).isUpper())
            words[i] = words[i].toLower();
    }
    return words.join(QLatin1Char(' '));
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *control = place(new QLabel(text, parent), name, geometry);
    // Plain text, so markup in the text is shown as written.
    control->setTextFormat(Qt::PlainText);
    return control;
}

void setStatus(QLabel *status, const QString &text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    status->setText(line);
    // A tooltip is set only when a line break was replaced, and the tooltip shown otherwise is
    // cleared.
    status->setToolTip(line == text ? QString() : line);
}

QLineEdit *lineEdit(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *control = named(place(new QLineEdit(parent), name, geometry));
    // Lifts the line edit's default length limit.
    control->setMaxLength(std::numeric_limits<int>::max());
    return control;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *control = place(new QPushButton(text, parent), name, geometry);
    // Buttons are announced by their own text rather than by their object name.
    control->setAccessibleName(text);
    // Keeps a focused button from becoming the dialog's default, so Enter does not press it.
    control->setAutoDefault(false);
    return control;
}

QTextEdit *textArea(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *control = named(place(new QTextEdit(parent), name, geometry));
    // Pasted rich text comes in as plain text.
    control->setAcceptRichText(false);
    control->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return control;
}

QComboBox *popup(QWidget *parent, const char *name, const QRect &geometry)
{
    return named(place(new QComboBox(parent), name, geometry));
}

QLabel *imageWell(QWidget *parent, const char *name, const QPixmap &picture, const QRect &geometry)
{
    auto *control = named(place(new QLabel(parent), name, geometry));
    control->setPixmap(picture);
    // The picture is stretched to the control's geometry.
    control->setScaledContents(true);
    return control;
}

void hide(QWidget *control)
{
    control->setVisible(false);
    // Disabled as well as hidden. show() undoes both.
    control->setEnabled(false);
}

void show(QWidget *control)
{
    control->setVisible(true);
    control->setEnabled(true);
}

void setTextColor(QWidget *control, const QColor &color)
{
    QPalette palette = control->palette();
    // Setting all three text roles covers labels, edit fields and buttons.
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    control->setPalette(palette);
}

void setBackground(QWidget *control, const QColor &color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    control->setPalette(palette);
    // Without auto-fill the Window colour would not be painted behind the control.
    control->setAutoFillBackground(true);
}

QString copyrightLine()
{
    return QStringLiteral("Copyright \u00A9 2026 Corvanta");
}

} // namespace controls
