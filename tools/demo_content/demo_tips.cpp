#include "demo_tips.h"

#include "file_error_cause.h"
#include "tvp_utils.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

// Each tip ends with a blank line, the last one with the end of the file: the viewer leaves out a
// tip's last line.
const char* const DemoTips =
    "@@1 Чтобы добавить модуль в комнату, перетащите его из каталога в окно трехмерного вида.\n"
    "\n"
    "----\n"
    "@@2 Модуль поворачивают на 90 градусов командой <b>Повернуть на 90</b>\n"
    "или колесиком мыши при перетаскивании.\n"
    "\n"
    "----\n"
    "@@3 Двойной щелчок по модулю открывает его состав: элементы, цвета и цену.\n"
    "\n"
    "----\n"
    "@@4 Размеры комнаты задаются в окне <i>Параметры комнаты</i> (клавиша F5).\n"
    "\n"
    "----\n"
    "@@5 Перед отправкой заказа проверьте данные дилера: от них зависят цены в отчете.\n";

} // namespace

QByteArray DemoTipsBytes()
{
    return tvp::ToWindows1251(QString::fromUtf8(DemoTips));
}

bool WriteDemoTips(const QString& outDir, QString* error)
{
    const QString path = QDir(outDir).filePath(QStringLiteral("tips_c.txt"));
    QString cause;
    if (!tvp::SaveFile(path, DemoTipsBytes(), &cause)) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, cause);
        return false;
    }
    return true;
}

bool WriteDemoLogo(const QString& outDir, QString* error)
{
    // A plain banner drawn from shapes, without text, so that it needs no font.
    QImage logo(240, 60, QImage::Format_RGB32);
    logo.fill(QColor(245, 242, 235));
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 95, 45));
    painter.drawRect(20, 20, 60, 30);
    painter.setBrush(QColor(190, 130, 70));
    painter.drawRect(24, 24, 26, 22);
    painter.drawRect(52, 24, 24, 22);
    painter.setBrush(QColor(60, 110, 170));
    painter.drawRect(95, 10, 125, 8);
    painter.drawRect(95, 26, 90, 6);
    painter.drawRect(95, 40, 110, 6);
    painter.end();
    const QString path = QDir(outDir).filePath(QStringLiteral("logo.jpg"));
    return tvp::SaveImageFile(logo, path, "JPG", error, 90);
}
