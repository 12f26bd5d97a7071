/*
 * Builds the information dialog from four texts. texts[2] is a picture file name loaded as the
 * logo; the other three become mouse-selectable labels, with texts[1] bold and enlarged.
 * showVersionInfoBox makes the box and runs it modally; makeVersionInfoBox leaves showing to the
 * caller, who then owns the dialog.
 */
#include "shell/ui/version_info_box.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

void showVersionInfoBox(QWidget* parent, const std::array<QString, 4>& texts, const QColor& background)
{
    // The temporary unique_ptr lives until the end of the statement, so the dialog is deleted
    // right after exec returns.
    makeVersionInfoBox(parent, texts, background)->exec();
}

std::unique_ptr<QDialog> makeVersionInfoBox(QWidget* parent, const std::array<QString, 4>& texts,
                                            const QColor& background)
{
    auto dialog = std::make_unique<QDialog>(parent);
    QDialog& box = *dialog;
    box.setMinimumWidth(380);
    box.setObjectName(QStringLiteral("VersionInfoBox"));
    box.setWindowTitle(QStringLiteral("Info"));
    QPalette palette = box.palette();
    palette.setColor(QPalette::Window, background);
    box.setPalette(palette);
    // Without auto-fill the Window colour set in the palette would not be painted behind the box.
    box.setAutoFillBackground(true);

    auto* row = new QHBoxLayout;
    const QPixmap logo(texts[2]);
    // A missing or unreadable picture gives a null pixmap; the row then holds the texts alone.
    if (!logo.isNull()) {
        auto* picture = new QLabel(&box);
        picture->setPixmap(logo.scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        row->addWidget(picture, 0, Qt::AlignTop);
    }
    auto* lines = new QVBoxLayout;
    lines->setSpacing(6);
    for (int i = 0; i < 4; ++i) {
        if (i == 2)
            continue; // the picture's file name is not shown as text
        auto* label = new QLabel(texts[i], &box);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (i == 1) {
            QFont bold = label->font();
            bold.setBold(true);
            // The point size grows by 30 %, for example 9 pt becomes 11.7 pt.
            bold.setPointSizeF(bold.pointSizeF() * 1.3);
            label->setFont(bold);
        }
        lines->addWidget(label);
    }
    row->addLayout(lines);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto* layout = new QVBoxLayout(&box);
    layout->setContentsMargins(20, 16, 20, 12);
    layout->setSpacing(14);
    layout->addLayout(row);
    layout->addWidget(buttons);
    return dialog;
}
