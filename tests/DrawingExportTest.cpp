// The storage window's drawings saved as files: where each goes on a slide,
// the names offered, a PNG of the slide's size showing the drawings, and a
// one-page PDF of the slide's size whose drawings are lines and text, read
// back with poppler's tools.

#include "CostChart.h"
#include "DrawingExport.h"
#include "QueueLesson.h"
#include "QueuePicture.h"
#include "RelocationView.h"
#include "SlotRow.h"

#include <QGridLayout>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

namespace {

// The storage window's four drawings in a window of their own, after the
// tail wrapped and a Put grew the storage from 8 slots to 16; the
// relocation shown after three of its copies.
struct TDrawings
{
    QWidget FWindow;
    TQueuePicture *FRing = new TQueuePicture;
    TSlotRow *FRow = new TSlotRow;
    TRelocationView *FRelocation = new TRelocationView;
    TCostChart *FChart = new TCostChart;

    TDrawings()
    {
        // Each drawing at least this large, whatever a platform's style
        // gives the rows, so that each fills its share of a slide.
        for (QWidget *VDrawing : {static_cast<QWidget *>(FRing), static_cast<QWidget *>(FRow),
                                  static_cast<QWidget *>(FRelocation), static_cast<QWidget *>(FChart)})
            VDrawing->setMinimumSize(300, 280);
        auto *VLayout = new QGridLayout(&FWindow);
        VLayout->addWidget(FRing, 0, 0);
        VLayout->addWidget(FRow, 0, 1);
        VLayout->addWidget(FRelocation, 1, 0);
        VLayout->addWidget(FChart, 1, 1);
        TQueueOfInt VQueue;
        TCostCounter VCost;
        TRelocation VRelocation;
        auto Record = [&](const TQueueOperation &AOperation) {
            VCost.Add(AOperation);
            if (Relocates(AOperation))
                VRelocation = OperationRelocation(AOperation);
        };
        for (int i = 1; i <= 7; ++i)
            Record(PutRecorded(VQueue, 10 * i));
        for (int i = 0; i < 3; ++i)
            Record(RemFirstRecorded(VQueue));
        for (int i = 8; i <= 12; ++i)
            Record(PutRecorded(VQueue, 10 * i));
        FRing->SetSlotNumbers(true);
        FRing->SetShape(QueueShape(VQueue), 8);
        FRow->SetShape(QueueShape(VQueue), {});
        FRelocation->SetRelocation(VRelocation, true);
        FRelocation->SetStep(3);
        FChart->SetCosts(VCost);
        FWindow.resize(1000, 640);
    }

    std::vector<TDrawing> All() const
    {
        return {{"ring", FRing}, {"slots", FRow}, {"relocation", FRelocation}, {"cost chart", FChart}};
    }
};

// How much of ARect in AImage differs from AColour, as a share of it.
double ShareNot(const QImage &AImage, const QRect &ARect, QRgb AColour)
{
    std::int64_t VOther = 0;
    for (int y = ARect.top(); y <= ARect.bottom(); ++y)
        for (int x = ARect.left(); x <= ARect.right(); ++x)
            VOther += AImage.pixel(x, y) != AColour;
    return double(VOther) / (std::int64_t(ARect.width()) * ARect.height());
}

// What the poppler tool ATool prints for the file APath, or a null string
// where it cannot run.
QString PopplerOutput(const QString &ATool, const QStringList &AArguments)
{
    QProcess VProcess;
    VProcess.start(ATool, AArguments);
    if (!VProcess.waitForFinished(60000) || VProcess.exitStatus() != QProcess::NormalExit
        || VProcess.exitCode() != 0)
        return {};
    return QString::fromUtf8(VProcess.readAllStandardOutput());
}

} // namespace

class TDrawingExportTest : public QObject
{
    Q_OBJECT

private slots:
    void cellsShareTheSlide_data();
    void cellsShareTheSlide();
    void drawingsKeepTheirShape_data();
    void drawingsKeepTheirShape();
    void fileNames_data();
    void fileNames();
    void pngIsTheSlideWithItsDrawings_data();
    void pngIsTheSlideWithItsDrawings();
    void pngAtTheDrawingsSizeIsWhatItShows();
    void pngOfADrawingShrunkKeepsItsThinLines();
    void pdfIsOnePageOfLinesAndText_data();
    void pdfIsOnePageOfLinesAndText();
};

void TDrawingExportTest::cellsShareTheSlide_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QRectF>>("cells");
    // A slide of 1600 x 900, a caption of 100 and a margin of 50.
    QTest::newRow("one: the whole slide") << 1 << QList<QRectF>{{0, 0, 1600, 900}};
    QTest::newRow("two: a row") << 2 << QList<QRectF>{{50, 150, 700, 700}, {850, 150, 700, 700}};
    QTest::newRow("three: the last centred") << 3
        << QList<QRectF>{{50, 150, 700, 250}, {850, 150, 700, 250}, {450, 600, 700, 250}};
    QTest::newRow("four: 2 x 2") << 4
        << QList<QRectF>{{50, 150, 700, 250}, {850, 150, 700, 250}, {50, 600, 700, 250}, {850, 600, 700, 250}};
}

void TDrawingExportTest::cellsShareTheSlide()
{
    QFETCH(int, count);
    QFETCH(QList<QRectF>, cells);
    const std::vector<QRectF> VCells = DrawingCells(std::size_t(count), QSizeF(1600, 900), 100);
    QCOMPARE(QList<QRectF>(VCells.begin(), VCells.end()), cells);
}

void TDrawingExportTest::drawingsKeepTheirShape_data()
{
    QTest::addColumn<QSizeF>("drawing");
    QTest::addColumn<QRectF>("fitted");
    // Into the cell (100, 50, 400, 200).
    QTest::newRow("wider: as wide, centred down") << QSizeF(800, 200) << QRectF(100, 100, 400, 100);
    QTest::newRow("taller: as high, centred across") << QSizeF(100, 100) << QRectF(200, 50, 200, 200);
    QTest::newRow("same shape, smaller: grown") << QSizeF(40, 20) << QRectF(100, 50, 400, 200);
}

void TDrawingExportTest::drawingsKeepTheirShape()
{
    QFETCH(QSizeF, drawing);
    QFETCH(QRectF, fitted);
    QCOMPARE(FittedRect(drawing, QRectF(100, 50, 400, 200)), fitted);
}

void TDrawingExportTest::fileNames_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("one as PNG") << QStringList{"ring"} << false << "varnelle-ring.png";
    QTest::newRow("a name of two words") << QStringList{"Cost chart"} << true << "varnelle-cost-chart.pdf";
    QTest::newRow("several") << QStringList{"ring", "slots"} << true << "varnelle-storage.pdf";
}

void TDrawingExportTest::fileNames()
{
    QFETCH(QStringList, names);
    QFETCH(bool, pdf);
    QFETCH(QString, fileName);
    std::vector<TDrawing> VDrawings;
    for (const QString &VName : names)
        VDrawings.push_back({VName, nullptr});
    QCOMPARE(DrawingFileName(VDrawings, pdf ? TDrawingFormat::Pdf : TDrawingFormat::Png), fileName);
}

void TDrawingExportTest::pngIsTheSlideWithItsDrawings_data()
{
    QTest::addColumn<int>("drawing"); // -1: all of them
    QTest::addColumn<QSize>("slide");
    QTest::newRow("ring") << 0 << QSize(1920, 1080);
    QTest::newRow("slots, a small slide") << 1 << QSize(640, 360);
    QTest::newRow("relocation") << 2 << QSize(1920, 1080);
    QTest::newRow("cost chart, a large slide") << 3 << QSize(3840, 2160);
    QTest::newRow("all four") << -1 << QSize(1920, 1080);
}

// Each drawing where its cell puts it, painted, and on a slide of several,
// its caption above it.
void TDrawingExportTest::pngIsTheSlideWithItsDrawings()
{
    QFETCH(int, drawing);
    QFETCH(QSize, slide);
    TDrawings VFixture;
    VFixture.FWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&VFixture.FWindow));
    std::vector<TDrawing> VDrawings = VFixture.All();
    if (drawing >= 0)
        VDrawings = {VDrawings[std::size_t(drawing)]};
    QImage VImage;
    QVERIFY(VImage.loadFromData(DrawingFile(VDrawings, TDrawingFormat::Png, slide), "PNG"));
    QCOMPARE(VImage.size(), slide);
    VImage = VImage.convertToFormat(QImage::Format_RGB32);
    const QRgb VBackground = VImage.pixel(0, 0);
    const double VCaption = VDrawings.size() > 1 ? slide.height() / 16.0 : 0;
    const std::vector<QRectF> VCells = DrawingCells(VDrawings.size(), slide, VCaption);
    for (std::size_t i = 0; i < VDrawings.size(); ++i) {
        const QRect VPlace = FittedRect(VDrawings[i].FPicture->size(), VCells[i]).toAlignedRect();
        QVERIFY2(ShareNot(VImage, VPlace, VBackground) > 0.02, qPrintable(VDrawings[i].FName + " is not drawn"));
        if (VCaption > 0) {
            const QRect VCaptionRect(VPlace.left(), VPlace.top() - int(VCaption), VPlace.width(), int(VCaption));
            QVERIFY2(ShareNot(VImage, VCaptionRect, VBackground) > 0.002,
                     qPrintable(VDrawings[i].FName + " has no caption"));
        }
    }
}

// At the drawing's own size the slide holds the drawing alone, unscaled:
// every pixel is what the widget shows.
void TDrawingExportTest::pngAtTheDrawingsSizeIsWhatItShows()
{
    TDrawings VFixture;
    VFixture.FWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&VFixture.FWindow));
    for (const TDrawing &VDrawing : VFixture.All()) {
        QImage VSaved;
        QVERIFY(VSaved.loadFromData(DrawingFile({VDrawing}, TDrawingFormat::Png, VDrawing.FPicture->size()), "PNG"));
        const QImage VShown = VDrawing.FPicture->Image().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(VSaved.convertToFormat(QImage::Format_RGB32) == VShown, qPrintable(VDrawing.FName));
    }
}

// The chart at a third of its size: its axes and its bound's dashes, a
// pixel thick, stay as fainter lines, as the whole image shrunk smoothly
// shows them, and are not dropped.
void TDrawingExportTest::pngOfADrawingShrunkKeepsItsThinLines()
{
    TCostChart VChart;
    VChart.resize(1800, 360);
    TQueueOfInt VQueue;
    TCostCounter VCost;
    for (int i = 0; i < 40; ++i)
        VCost.Add(PutRecorded(VQueue, i));
    VChart.SetCosts(VCost);
    VChart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&VChart));
    const QSize VSlide = VChart.size() / 3;
    QImage VSaved;
    QVERIFY(VSaved.loadFromData(DrawingFile({{"cost chart", &VChart}}, TDrawingFormat::Png, VSlide), "PNG"));
    VSaved = VSaved.convertToFormat(QImage::Format_RGB32);
    const QImage VShrunk = VChart.Image()
                               .convertToFormat(QImage::Format_RGB32)
                               .scaled(VSlide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int VApart = 0;
    for (int y = 0; y < VSlide.height(); ++y)
        for (int x = 0; x < VSlide.width(); ++x) {
            const QRgb VA = VSaved.pixel(x, y);
            const QRgb VB = VShrunk.pixel(x, y);
            VApart += std::max({std::abs(qRed(VA) - qRed(VB)), std::abs(qGreen(VA) - qGreen(VB)),
                                std::abs(qBlue(VA) - qBlue(VB))})
                > 24;
        }
    // Glyphs drawn at another size may be hinted otherwise by a platform's
    // font engine; lines dropped set apart several times more pixels.
    QVERIFY2(VApart < VSlide.width() * VSlide.height() / 50,
             qPrintable(QString::number(VApart) + " pixels apart from the chart shrunk"));
}

void TDrawingExportTest::pdfIsOnePageOfLinesAndText_data()
{
    QTest::addColumn<int>("drawing"); // -1: all of them
    QTest::addColumn<QSize>("slide");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("ring") << 0 << QSize(1920, 1080) << "1440 x 810" << QStringList{"head", "tail", "16 slots", "grew from 8 to 16"};
    QTest::newRow("slots, a small slide") << 1 << QSize(1280, 720) << "960 x 540" << QStringList{"15", "120"};
    QTest::newRow("relocation") << 2 << QSize(1920, 1080) << "1440 x 810" << QStringList{"old", "new"};
    QTest::newRow("cost chart") << 3 << QSize(1920, 1080) << "1440 x 810" << QStringList{"average"};
    QTest::newRow("all four") << -1 << QSize(1920, 1080) << "1440 x 810"
                              << QStringList{"ring", "slots", "relocation", "cost chart", "head", "average"};
}

// pdfinfo tells the pages and their size, pdftotext the words, and
// pdfimages any image: none larger than a hatch's tile, so the drawings are
// lines and text at any size.
void TDrawingExportTest::pdfIsOnePageOfLinesAndText()
{
    QFETCH(int, drawing);
    QFETCH(QSize, slide);
    QFETCH(QString, points);
    QFETCH(QStringList, words);
    for (const char *VTool : {"pdfinfo", "pdftotext", "pdfimages"})
        if (QStandardPaths::findExecutable(VTool).isEmpty())
            QSKIP("poppler-utils are not installed (./dev installs them)");
    TDrawings VFixture;
    VFixture.FWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&VFixture.FWindow));
    std::vector<TDrawing> VDrawings = VFixture.All();
    if (drawing >= 0)
        VDrawings = {VDrawings[std::size_t(drawing)]};
    const QByteArray VFile = DrawingFile(VDrawings, TDrawingFormat::Pdf, slide);
    QVERIFY(VFile.startsWith("%PDF"));
    QTemporaryDir VDir;
    QVERIFY(VDir.isValid());
    const QString VPath = VDir.filePath("drawing.pdf");
    QFile VSaved(VPath);
    QVERIFY(VSaved.open(QIODevice::WriteOnly) && VSaved.write(VFile) == VFile.size());
    VSaved.close();

    const QString VInfo = PopplerOutput("pdfinfo", {VPath});
    QVERIFY2(!VInfo.isNull(), "pdfinfo reads the file");
    QVERIFY2(QRegularExpression("^Pages: +1$", QRegularExpression::MultilineOption).match(VInfo).hasMatch(),
             qPrintable(VInfo));
    QVERIFY2(QRegularExpression("^Page size: +" + points + " pts", QRegularExpression::MultilineOption)
                 .match(VInfo)
                 .hasMatch(),
             qPrintable(VInfo));

    const QString VText = PopplerOutput("pdftotext", {"-raw", VPath, "-"});
    QVERIFY2(!VText.isNull(), "pdftotext reads the file");
    for (const QString &VWord : words)
        QVERIFY2(VText.contains(VWord, Qt::CaseInsensitive), qPrintable(VWord + " not in: " + VText));

    const QString VImages = PopplerOutput("pdfimages", {"-list", VPath});
    QVERIFY2(!VImages.isNull(), "pdfimages reads the file");
    // After its two heading lines, an image a line: page, number, type,
    // width, height.
    const QStringList VLines = VImages.split(u'\n', Qt::SkipEmptyParts).mid(2);
    for (const QString &VLine : VLines) {
        const QStringList VColumns = VLine.simplified().split(u' ');
        QVERIFY2(VColumns.size() > 4 && VColumns[3].toInt() <= 16 && VColumns[4].toInt() <= 16,
                 qPrintable("an image in the PDF: " + VLine));
    }
}

QTEST_MAIN(TDrawingExportTest)
#include "DrawingExportTest.moc"
