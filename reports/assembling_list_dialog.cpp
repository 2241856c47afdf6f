#include "assembling_list_dialog.h"

#include "ui_assembling_list_dialog.h"

#include "busy_progress.h"
#include "document_output.h"
#include "landscape_pdf.h"
#include "log.h"
#include "mat_config.h"
#include "module.h"
#include "module_config.h"
#include "module_instance.h"
#include "order_record.h"
#include "print_dialog.h"
#include "print_preview_window.h"
#include "program_document.h"
#include "program_globals.h"
#include "save_file_dialog.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The application's override cursor goes when the document is made, on every way out.
struct RestoreOverrideCursor
{
    ~RestoreOverrideCursor() { QApplication::restoreOverrideCursor(); }
};

// One column of trees as the document shows it: its drawing's number and size.
struct Column
{
    int number = 0;
    QSize size;
};

QString ColumnMarkup(const Column& column)
{
    return QStringLiteral("<img  width=\"%1\" height =\"%2\" src=\"column%3\" align=\"top\">")
        .arg(column.size.width())
        .arg(column.size.height())
        .arg(column.number);
}

// The formats the rich-text import gives a line of columns' pictures, the spaces between them and
// the break after the line, read from the import of a small line of the same markup.
struct LineFormats
{
    QTextImageFormat picture;
    QTextCharFormat space;
    QTextCharFormat lineBreak;
};

LineFormats ImportedLineFormats()
{
    const Column probe { 1, QSize(1, 1) };
    QTextDocument document;
    document.setHtml(QStringLiteral("<p>") + ColumnMarkup(probe) + QLatin1Char(' ') + ColumnMarkup(probe)
        + QStringLiteral("<br>") + ColumnMarkup(probe) + QStringLiteral("</p>"));
    LineFormats formats;
    for (QTextBlock::iterator it = document.firstBlock().begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat())
            formats.picture = format.toImageFormat();
        else if (fragment.text() == QLatin1String(" "))
            formats.space = format;
        else if (fragment.text() == QString(QChar::LineSeparator))
            formats.lineBreak = format;
    }
    return formats;
}

// Puts line at the cursor as the import of its markup would: the pictures a space apart.
void InsertColumns(QTextCursor& cursor, const QList<Column>& line, const LineFormats& formats)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (i > 0)
            cursor.insertText(QStringLiteral(" "), formats.space);
        QTextImageFormat picture = formats.picture;
        picture.setName(QStringLiteral("column%1").arg(line.at(i).number));
        picture.setWidth(line.at(i).size.width());
        picture.setHeight(line.at(i).size.height());
        cursor.insertImage(picture);
    }
}

} // namespace

AssemblingListDialog::AssemblingListDialog(QWidget* parent, const SceneManager& scene, const QList<QImage>& shots,
    const ValDir* project, const DocumentNames& names)
    : QDialog(parent)
    , m_names(names)
    , ui(std::make_unique<Ui::AssemblingListDialog>())
{
    const RestoreOverrideCursor restoreCursor;
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint);
    // A program document: its copies carry the pictures and load no file.
    m_document = new ProgramDocument(ui->textEdit);
    ui->textEdit->setDocument(m_document);
    // On screen as on paper: a narrow column wraps between words, never inside one.
    ui->textEdit->setWordWrapMode(QTextOption::WordWrap);

    QString html = QStringLiteral("<center><H1>") + tvp::EscapeHtmlWrapping(Title(names.projectFile, project))
        + QStringLiteral("</H1></center>") + QStringLiteral("<hr><br>");
    // What follows goes below the heading as the page prints it, however many lines it takes.
    const int heading = PrintedHeight(html);
    QList<QSize> pictures;
    for (const QImage& shot : shots)
        pictures << shot.size();
    int used = 0;
    const QList<QSize> shown = ShotSizes(pictures, &used, heading);
    const bool shotShown = std::any_of(shown.cbegin(), shown.cend(), [](const QSize& size) { return !size.isEmpty(); });
    for (int i = 0; i < shots.size(); ++i) {
        const QImage& shot = shots.at(i);
        if (shown.at(i).isEmpty())
            continue;
        // The shot as taken, shown as large as the page allows: the printer gets every pixel.
        m_document->AddProgramResource(QTextDocument::ImageResource, QStringLiteral("shot%1").arg(i), shot);
        html += QStringLiteral("<img src=\"shot%1\" width=\"%2\" height=\"%3\"><br>")
                    .arg(i)
                    .arg(shown.at(i).width())
                    .arg(shown.at(i).height());
    }

    // The tree marks the very items that come free: a paid item of the same code and colour is
    // not one of them. Finding them matches every piece's configuration first.
    const std::unique_ptr<ValDir> tree(ModuleInstance::MakeAssemblingTree(scene));

    // The trees in columns, the columns side by side as the words of a paragraph: a column takes
    // the next trees while they fit below each other, a line of columns is about a page high, so
    // that pages are filled. The first line takes what the heading and the shots leave.
    DrawTreeImage(m_document, tree.get());
    const int left = PageTextHeight - used;
    const int first = left >= PageTextHeight / 4 ? std::min(ColumnHeight, left - 20) : ColumnHeight;
    // Without shots the first tree stands under the heading, shown smaller where it is taller
    // than the room there: the heading never takes a page of its own.
    if (!shotShown && !m_treeSizes.isEmpty() && m_treeSizes.first().height() > first && first > 0)
        m_treeSizes.first() = m_treeSizes.first().scaled(QSize(TreeBoxWidth, first), Qt::KeepAspectRatio);
    QList<int> lineStarts;
    const QList<QList<int>> columns = StackTrees(m_treeSizes, first, &lineStarts);
    // The columns' pictures, a line of columns each.
    QList<QList<Column>> lines;
    for (int c = 0; c < columns.size(); ++c) {
        int width = 0;
        int height = 0;
        QList<std::pair<ProgramDocument::Drawing, QRect>> placed;
        for (int index : columns.at(c)) {
            const QSize size = m_treeSizes.at(index);
            if (const ProgramDocument::Drawing* drawing = m_document->ProgramDrawing(QStringLiteral("tree%1").arg(index + 1)))
                placed.append({ *drawing, QRect(QPoint(0, height), size) });
            width = std::max(width, size.width());
            height += size.height();
        }
        const QSize natural(std::max(width, 1), std::max(height, 1));
        m_document->AddProgramDrawing(QStringLiteral("column%1").arg(c + 1), { QSizeF(natural), [placed, natural](QPainter* painter) {
            painter->fillRect(QRect(QPoint(0, 0), natural), Qt::white);
            for (const auto& [drawing, rect] : placed) {
                painter->save();
                painter->translate(rect.topLeft());
                painter->scale(rect.width() / drawing.natural.width(), rect.height() / drawing.natural.height());
                drawing.draw(painter);
                painter->restore();
            }
        } });
        if (lines.isEmpty() || (lines.size() < lineStarts.size() && lineStarts.at(lines.size()) == c))
            lines.append(QList<Column>());
        lines.last().append({ c + 1, natural });
    }
    // The lines of columns break where they were stacked, not where the page's width would break
    // them: a line is no higher than the room it was given.
    QStringList markup;
    for (const QList<Column>& line : std::as_const(lines)) {
        QStringList images;
        for (const Column& column : line)
            images << ColumnMarkup(column);
        markup << images.join(QLatin1Char(' '));
    }
    m_html = html;
    if (!lines.isEmpty())
        m_html += QStringLiteral("<p>") + markup.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
    // The document is the one the import of that text makes, built in one pass: the import costs
    // the square of the pictures in a paragraph, and so does a paragraph grown an import at a time.
    // The heading and the first line are imported; the others are put in as the import puts them,
    // in one edit that the layout takes once, at the end.
    const QSizeF page = m_document->pageSize();
    tvp::SuspendLayout(m_document);
    QTextCursor cursor = ui->textEdit->textCursor();
    cursor.beginEditBlock();
    if (lines.isEmpty()) {
        cursor.insertHtml(m_html);
    } else {
        cursor.insertHtml(html + QStringLiteral("<p>") + markup.first() + QStringLiteral("</p>"));
        const LineFormats formats = ImportedLineFormats();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            cursor.insertText(QString(QChar::LineSeparator), formats.lineBreak);
            InsertColumns(cursor, lines.at(i), formats);
            tvp::BusyStep();
        }
    }
    cursor.endEditBlock();
    m_document->setPageSize(page);
    // The list is read from its title down, not from where the insertion left the cursor. The
    // view is not laid out yet: the cursor made visible in it would leave it scrolled a little.
    ui->textEdit->moveCursor(QTextCursor::Start);
    ui->textEdit->verticalScrollBar()->setValue(0);
}

AssemblingListDialog::~AssemblingListDialog() = default;

void AssemblingListDialog::Open(QWidget* parent, const SceneManager& scene, const QList<QImage>& shots,
    const ValDir* project, const DocumentNames& names)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tvp::BusyProgress busy(parent);
    auto* dialog = new AssemblingListDialog(parent, scene, shots, project, names);
    busy.End();
    tvp::ShowWithContent(dialog);
    tvp::LoadWidgetGeometry(QStringLiteral("AssemblingListDialog"), dialog);
    dialog->exec();
    tvp::SaveWidgetGeometry(QStringLiteral("AssemblingListDialog"), dialog);
    delete dialog;
}

void AssemblingListDialog::SetupTreePainter(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(0.5, 0.5);
    painter.setPen(Qt::black);
    // The documents' family; sized in the drawing's own pixels, so that it scales with it.
    QFont font = tvp::DocumentFont();
    font.setPixelSize(11);
    painter.setFont(font);
}

int AssemblingListDialog::DrawTreeImage(ProgramDocument* document, ValDir* tree)
{
    if (!tree || !document)
        return 0;
    // In the order of their numbers, from 1.
    QList<ValDir*> children;
    for (ValDir* child = tree->GetFirstChildDir(); child; child = child->GetNextSiblingDir())
        children << child;
    std::stable_sort(children.begin(), children.end(), [](const ValDir* a, const ValDir* b) {
        return a->GetInt(QStringLiteral("topLevelIndex"), 0) < b->GetInt(QStringLiteral("topLevelIndex"), 0);
    });
    int k = 0;
    for (ValDir* child : std::as_const(children)) {
        ++k;
        // A measuring pass first, so that the canvas holds the whole tree.
        int maxRight = 0;
        int maxBottom = 0;
        float boxHeight = 0.0f;
        {
            QPixmap probe(1, 1);
            QPainter painter(&probe);
            SetupTreePainter(painter);
            DrawNode(painter, child, QPoint(Gap, Gap), maxRight, maxBottom, boxHeight);
        }
        int width = std::max(maxRight, 1);
        int height = std::max(maxBottom, 1);
        if (width > MaxCanvasSide || height > MaxCanvasSide) {
            tvp::LogWarning(tr("Монтажный лист: схема %1 размером %2 x %3 обрезана").arg(k).arg(width).arg(height));
            width = std::min(width, MaxCanvasSide);
            height = std::min(height, MaxCanvasSide);
        }
        // Vectors, not pixels: the tree is drawn anew onto every page, so that text stays text
        // and lines stay sharp in print and PDF. The drawing keeps its own copy of the subtree.
        const auto holder = std::make_shared<ValDir>(nullptr, QStringLiteral("tree"));
        ValDir* subtree = child->Clone(holder.get());
        const QSize natural(width, height);
        document->AddProgramDrawing(QStringLiteral("tree%1").arg(k), {QSizeF(natural), [holder, subtree, natural](QPainter* painter) {
            painter->fillRect(QRect(QPoint(0, 0), natural), Qt::white);
            SetupTreePainter(*painter);
            int right = 0, bottom = 0;
            float box = 0.0f;
            DrawNode(*painter, subtree, QPoint(Gap, Gap), right, bottom, box);
        }});
        const double scale = std::min({1.0, double(TreeBoxWidth) / width, double(TreeBoxHeight) / height});
        m_treeSizes.append(QSize(std::max(1, int(width * scale)), std::max(1, int(height * scale))));
        tvp::BusyStep();
    }
    return k;
}

QList<QList<int>> AssemblingListDialog::StackTrees(const QList<QSize>& sizes, int firstHeight, QList<int>* lineStarts)
{
    QList<QList<int>> columns;
    const auto newLine = [&columns, lineStarts]() {
        if (lineStarts)
            lineStarts->append(int(columns.size()));
    };
    if (lineStarts)
        lineStarts->clear();
    int columnHeight = 0;
    int columnWidth = 0;
    int lineWidth = 0;
    int limit = firstHeight;
    for (int i = 0; i < sizes.size(); ++i) {
        const QSize size = sizes.at(i);
        // A tree goes below the one before while the column stays within the line's height, and
        // the line, the column widened for it, within the page's width.
        const int widened = lineWidth + std::max(0, size.width() - columnWidth);
        if (!columns.isEmpty() && columnHeight + size.height() <= limit && widened <= TreeBoxWidth) {
            columns.last() << i;
            columnHeight += size.height();
            lineWidth = widened;
            columnWidth = std::max(columnWidth, size.width());
            continue;
        }
        // A new column; past the line's width a new line, which is a page high. A tree taller
        // than the first line's room starts the lines a page high: that line would not fit.
        if (columns.isEmpty()) {
            newLine();
            if (size.height() > limit)
                limit = ColumnHeight;
        } else if (limit < ColumnHeight && size.height() > limit) {
            newLine();
            lineWidth = 0;
            limit = ColumnHeight;
        } else if (lineWidth + ColumnGap + size.width() > TreeBoxWidth) {
            newLine();
            lineWidth = 0;
            limit = ColumnHeight;
        } else {
            lineWidth += ColumnGap;
        }
        columns.append(QList<int> { i });
        columnHeight = size.height();
        columnWidth = size.width();
        lineWidth += size.width();
    }
    return columns;
}

int AssemblingListDialog::PrintedHeight(const QString& html)
{
    QTextDocument scratch;
    scratch.setHtml(html);
    tvp::SetupDocumentPage(&scratch, tvp::LandscapePage(), 96, 96);
    const QTextFrameFormat frame = scratch.rootFrame()->frameFormat();
    const qreal height = scratch.documentLayout()->documentSize().height() - frame.topMargin() - frame.bottomMargin();
    return int(std::ceil(std::max<qreal>(0, height)));
}

QList<QSize> AssemblingListDialog::ShotSizes(const QList<QSize>& pictures, int* pageUsed, int headingHeight)
{
    // A shot's line is a little taller than its picture; a page keeps a little room spare.
    const int lineGap = 4;
    const int spare = 20;
    QList<QSize> sizes;
    int used = std::min(headingHeight, PageTextHeight);
    for (const QSize& picture : pictures) {
        if (picture.isEmpty()) {
            sizes << QSize();
            continue;
        }
        QSize size = picture.scaled(QSize(TreeBoxWidth, PageTextHeight - spare), Qt::KeepAspectRatio);
        const int room = PageTextHeight - spare - used;
        if (size.height() > room) {
            if (room >= PageTextHeight / 3)
                size = picture.scaled(QSize(TreeBoxWidth, room), Qt::KeepAspectRatio);
            else
                used = 0;
        }
        sizes << size;
        used += size.height() + lineGap;
    }
    if (pageUsed)
        *pageUsed = used;
    return sizes;
}

QString AssemblingListDialog::Title(const QString& projectPath, const ValDir* project)
{
    QString title = tr("Монтажный лист");
    const QString name = QFileInfo(projectPath).completeBaseName();
    if (!name.isEmpty())
        title += QStringLiteral(": ") + name;
    const QString order = OrderRecord::ReadPrinted(project).orderNumber.trimmed();
    if (!order.isEmpty())
        title += tr(", заказ № %1").arg(tvp::BoundedValue(order));
    return title;
}

QString AssemblingListDialog::NodeText(const ValDir* node)
{
    if (!node)
        return QString();
    const bool gift = node->GetBool(QStringLiteral("gift"), false);
    // The catalogue's code: what follows a "~" only tells configurations of one code apart.
    const QString cipher = node->GetUnicodeString(QStringLiteral("cipher"), QString()).section(QLatin1Char('~'), 0, 0);
    const QString material = node->GetUnicodeString(QStringLiteral("material"), QString());
    // The scene writes the node's name already decoded and translated.
    QStringList lines;
    if (!gift && !cipher.isEmpty())
        lines << cipher;
    lines << node->GetUnicodeString(QStringLiteral("name"), QString());
    // "Null" is the catalogue's word for no colour; a colour shows its name, as the
    // specification does.
    if (!material.isEmpty() && material != QLatin1String("Null"))
        lines << tr("Цвет: ") + MatConfig::OwnColourName(material);
    if (gift)
        lines << tr("(поставляется бесплатно)");
    QString text = lines.join(QLatin1Char('\n'));
    const int number = node->GetInt(QStringLiteral("topLevelIndex"), 0);
    if (number != 0) {
        // A module of elements is an assemblage; a piece whose configuration names no code (a
        // colour the catalogue does not know) keeps its name.
        if (!cipher.isEmpty() || !node->GetFirstChildDir())
            text = QStringLiteral("[%1] ").arg(number) + text;
        else
            text = tr("[%1] Сборка").arg(number);
    }

    return text;
}

float AssemblingListDialog::DrawNode(
    QPainter& painter, ValDir* node, const QPoint& position, int& maxRight, int& maxBottom, float& boxHeight)
{
    TVP_CHECK(node);
    if (!node)
        return 0.0f;
    const int count = node->GetInt(QStringLiteral("count"), 0);
    const bool gift = node->GetBool(QStringLiteral("gift"), false);
    const QString cipher = node->GetUnicodeString(QStringLiteral("cipher"), QString());

    const QString text = NodeText(node);

    const QFontMetricsF metrics(painter.font());
    // A long name or colour wraps between words (a word longer than a line within it), so that
    // the tree keeps its size and its text the size of the rest.
    QTextOption wrapping(Qt::AlignCenter);
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QRectF textRect = painter.boundingRect(QRectF(position, QSizeF(MaxNodeTextWidth, 1)), text, wrapping);
    const qreal H = textRect.height() + Gap;
    const qreal W = std::max(textRect.width() + Gap, textRect.height() + Gap);
    QRectF box(position, QSizeF(W, H));

    QImage photo;
    if (const std::shared_ptr<Module>& module = Module::GetModule(node->GetName())) {
        // The photo of the item's own configuration, in its own colours; the basic one when the
        // configuration has none.
        const QString configName = cipher + QLatin1Char('@') + node->GetUnicodeString(QStringLiteral("material"), QString());
        const ModuleConfig* shown = nullptr;
        for (const std::shared_ptr<ModuleConfig>& config : module->GetConfigs()) {
            const ValDir* folder = config ? config->GetValDir() : nullptr;
            if (folder && folder->GetName() == configName && config->HasPhoto()) {
                shown = config.get();
                break;
            }
        }
        const ModuleConfig* basic = module->GetBasicConfig();
        if (!shown && basic && basic->HasPhoto())
            shown = basic;
        if (shown && !cipher.isEmpty()) {
            photo = shown->GetPhotoImage();
        } else if (basic && !cipher.isEmpty()) {
            tvp::LogInfo(tr("Монтажный лист: у модуля нет фотографии: ") + tvp::EscapeHtmlNoBreak(node->GetName()));
        }
    }

    const auto raiseEdges = [&]() { maxRight = std::max(maxRight, int(box.left() + box.width() + Gap)); };
    raiseEdges();
    maxBottom = std::max(maxBottom, int(position.y() + H + Gap));

    painter.setPen(gift ? Qt::DashLine : Qt::SolidLine);
    if (count > 1) {
        const QString countText = QString::number(count);
        const QRectF countRect = metrics.boundingRect(countText);
        const qreal D = 1.1 * std::max(countRect.width(), countRect.height());
        const QRectF circle(position.x(), position.y() + H / 2 - D / 2, D, D);
        painter.drawEllipse(circle);
        painter.drawText(circle, Qt::AlignCenter, countText);
        box.translate(D, 0);
        raiseEdges();
    }
    if (!photo.isNull() && photo.height() > 0) {
        // The photo as stored, drawn H high: a printer gets all of its pixels.
        const QSizeF shown(H * photo.width() / photo.height(), H);
        painter.drawImage(QRectF(box.topLeft(), shown), photo);
        painter.drawRect(QRectF(box.topLeft(), shown));
        box.translate(shown.width(), 0);
        raiseEdges();
    }
    // Laid out at the width it was measured at, centred in the box: the same lines.
    const QRectF lines(box.center().x() - MaxNodeTextWidth / 2.0, box.top(), MaxNodeTextWidth, box.height());
    painter.drawText(lines, text, wrapping);
    painter.drawRect(box);

    boxHeight = float(H);
    qreal height = H + Gap;
    if (node->GetFirstChildDir()) {
        const int bottom = int(position.y() + H);
        const int cx = int(box.left() + Gap);
        painter.drawEllipse(QRect(cx - 3, bottom - 3, 6, 6));
        for (ValDir* child = node->GetFirstChildDir(); child; child = child->GetNextSiblingDir()) {
            const QPoint childPosition(cx + 30, int(position.y() + height));
            float childBox = 0.0f;
            height += DrawNode(painter, child, childPosition, maxRight, maxBottom, childBox);
            const qreal dy = childBox / 2 + (childPosition.y() - bottom);
            painter.drawArc(QRectF(cx, bottom - dy, 60, 2 * dy), 180 * 16, 90 * 16);
        }
        painter.setPen(Qt::SolidLine);
    }
    return float(height);
}

std::shared_ptr<PagedDocument> AssemblingListDialog::MakePrintPages() const
{
    // A copy of their own: the shown document belongs to the text view.
    return std::make_shared<ProgramPagedDocument>(m_document->CloneProgramDocument());
}

bool AssemblingListDialog::SaveToPdfFile(const QString& chosen, QString* error)
{
    return m_printer.SavePdf(*MakePrintPages(), chosen, error);
}

void AssemblingListDialog::on_printPreviewButton_clicked()
{
    PrintPreview::OpenWindowModal(MakePrintPages(), this, tr("Монтажный лист"), QPageLayout::Landscape, m_names);
}

void AssemblingListDialog::on_printButton_clicked()
{
    tvp::PrintWithDialog(this, *MakePrintPages(), m_printer, tr("Печать отчета"),
        tr("Не удалось напечатать монтажный лист."), tvp::JobName(tr("Монтажный лист"), m_names));
}

void AssemblingListDialog::on_saveToPdfButton_clicked()
{
    tvp::AskAndSave(this, tr("Сохранить в PDF"), m_names.For(tr("Монтажный лист")).Proposal(QStringLiteral("pdf")), QStringLiteral("*.pdf"),
        [this](const QString& chosen, QString* error) { return SaveToPdfFile(chosen, error); });
}
