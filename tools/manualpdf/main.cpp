// manualpdf <manual.md> <manual.pdf>: typesets a Markdown text as an A4 PDF with Qt's own
// Markdown reader and PDF writer, so the manual ships as a PDF without being committed as one.

#include <QColor>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextStream>
#include <QTextTable>

#include <cstdio>

namespace {

constexpr qreal bodyPointSize = 10.5;
constexpr qreal codePointSize = 9.5;
// QTextDocument::print adds 2 cm of its own on every side, and puts the page numbers there.
constexpr qreal extraMarginMillimetres = 5;

// Qt's Markdown reader sets headings and code but no spacing: give the text room to breathe
// and headings a clear start, the way a printed manual reads.
void shapeBlocks(QTextDocument& document)
{
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        const int level = format.headingLevel();
        format.setLineHeight(level > 0 ? 100 : 118, QTextBlockFormat::ProportionalHeight);
        if (level > 1)
            format.setTopMargin(level == 2 ? 16 : 10);
        format.setBottomMargin(level > 0 ? 5 : 6);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);

        // The reader marks code with the system's fixed font, which without a display is not
        // even a typewriter face: set one of our own.
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (!fragment.fragment().charFormat().hasProperty(QTextFormat::FontFixedPitch))
                continue;
            QTextCharFormat code;
            code.setFontFamily(QStringLiteral("Liberation Mono"));
            code.setFontFixedPitch(true);
            code.setFontPointSize(codePointSize);
            cursor.setPosition(fragment.fragment().position());
            cursor.setPosition(
                fragment.fragment().position() + fragment.fragment().length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(code);
        }
    }
}

// Hairline rules and room in the cells, a shaded heading row.
void shapeTables(QTextDocument& document)
{
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        auto* table = qobject_cast<QTextTable*>(it.currentFrame());
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setBorder(1);
        format.setBorderBrush(QColor(150, 150, 150));
        format.setBorderCollapse(true);
        format.setCellSpacing(0);
        format.setCellPadding(3);
        format.setTopMargin(4);
        format.setBottomMargin(8);
        table->setFormat(format);
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(0, column);
            QTextCharFormat heading = cell.format();
            heading.setBackground(QColor(230, 233, 237));
            cell.setFormat(heading);
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // A build step: no display, whatever machine it runs on.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: manualpdf <manual.md> <manual.pdf>\n");
        return 2;
    }

    QFile source(arguments[1]);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "manualpdf: cannot read %s: %s\n", qPrintable(arguments[1]),
            qPrintable(source.errorString()));
        return 1;
    }
    QTextDocument document;
    QFont body(QStringLiteral("Liberation Sans"));
    body.setPointSizeF(bodyPointSize);
    document.setDefaultFont(body);
    document.setMarkdown(QString::fromUtf8(source.readAll()), QTextDocument::MarkdownDialectGitHub);
    shapeBlocks(document);
    shapeTables(document);

    QPdfWriter writer(arguments[2]);
    writer.setTitle(QStringLiteral("Pulsewright user manual"));
    writer.setCreator(QStringLiteral("Pulsewright manualpdf"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(
            extraMarginMillimetres, extraMarginMillimetres, extraMarginMillimetres, extraMarginMillimetres),
        QPageLayout::Millimeter));
    // With no page size of its own the document is paginated at the writer's page and
    // numbered at the foot of every page.
    document.print(&writer);

    if (!QFile::exists(arguments[2])) {
        std::fprintf(stderr, "manualpdf: could not write %s\n", qPrintable(arguments[2]));
        return 1;
    }
    return 0;
}
