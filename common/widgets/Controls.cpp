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
template<typename Control> Control *place(Control *control, const char *name, const QRect &geometry)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}
} // namespace

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *control = place(new QLabel(text, parent), name, geometry);
    control->setTextFormat(Qt::PlainText);
    return control;
}

QLineEdit *lineEdit(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *control = place(new QLineEdit(parent), name, geometry);
    control->setMaxLength(std::numeric_limits<int>::max());
    return control;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *control = place(new QPushButton(text, parent), name, geometry);
    control->setAutoDefault(false);
    return control;
}

QTextEdit *textArea(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *control = place(new QTextEdit(parent), name, geometry);
    control->setAcceptRichText(false);
    control->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return control;
}

QComboBox *popup(QWidget *parent, const char *name, const QRect &geometry)
{
    return place(new QComboBox(parent), name, geometry);
}

QLabel *imageWell(QWidget *parent, const char *name, const QPixmap &picture, const QRect &geometry)
{
    auto *control = place(new QLabel(parent), name, geometry);
    control->setPixmap(picture);
    control->setScaledContents(true);
    return control;
}

void hide(QWidget *control)
{
    control->setVisible(false);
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
    control->setAutoFillBackground(true);
}

QString copyrightLine()
{
    return QStringLiteral("Copyright \u00A9 2026 Corvanta");
}

} // namespace controls
