// The rules the row of slots and the relocation view draw by, as plain
// functions: the contrast of two colours, the text colour chosen for a
// fill, the cells' sizes at a width, and where two marks' labels go.

#include "Contrast.h"
#include "SlotRow.h"

#include <QtTest>

namespace {

// A dark palette as a dark desktop theme gives one.
QPalette DarkPalette()
{
    QPalette VPalette;
    VPalette.setColor(QPalette::Window, QColor("#2b2b2b"));
    VPalette.setColor(QPalette::WindowText, QColor("#e6e6e6"));
    VPalette.setColor(QPalette::Base, QColor("#1e1e1e"));
    VPalette.setColor(QPalette::Text, QColor("#e6e6e6"));
    VPalette.setColor(QPalette::Mid, QColor("#3c3c3c"));
    VPalette.setColor(QPalette::Highlight, QColor("#2a82da"));
    VPalette.setColor(QPalette::HighlightedText, QColor("#ffffff"));
    VPalette.setColor(QPalette::Link, QColor("#5aa9ff"));
    return VPalette;
}

} // namespace

class TCellsTest : public QObject
{
    Q_OBJECT

private slots:
    void contrastIsTheGuidelinesRatio();
    void everyFillReadsInLightAndDark();
    void readableTextIsThePalettesWhereItReads();
    void cellsFillTheirLines_data();
    void cellsFillTheirLines();
    void twoLabelsNeverMeet_data();
    void twoLabelsNeverMeet();
    void marksTooNarrowAreTheirFirstLetter_data();
    void marksTooNarrowAreTheirFirstLetter();
};

void TCellsTest::contrastIsTheGuidelinesRatio()
{
    struct TCase
    {
        QColor FA;
        QColor FB;
        double FRatio;
    } VCases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor("#777777"), QColor("#777777"), 1.0},
        {QColor("#777777"), Qt::white, 4.48},
        {QColor("#0000ff"), Qt::white, 8.59},
        {QColor("#2a82da"), Qt::white, 3.96},
    };
    for (const TCase &VCase : VCases) {
        const double VRatio = ContrastRatio(VCase.FA, VCase.FB);
        QVERIFY2(std::abs(VRatio - VCase.FRatio) < 0.005,
                 qPrintable(QStringLiteral("%1 on %2: %3").arg(VCase.FA.name(), VCase.FB.name()).arg(VRatio)));
    }
}

// Each fill a cell takes, in the default palette and in a dark one, with
// its text and its greyed text; and the texts on the window itself.
void TCellsTest::everyFillReadsInLightAndDark()
{
    for (const auto &[VName, VPalette] : {std::pair("light", QPalette()), std::pair("dark", DarkPalette())}) {
        std::vector<std::pair<QString, QColor>> VFills = {{"window", VPalette.color(QPalette::Window)}};
        for (TCellFill VFill : {TCellFill::Free, TCellFill::Element, TCellFill::Copied})
            VFills.emplace_back(QStringLiteral("cell %1").arg(int(VFill)), CellFill(VFill, VPalette));
        for (const auto &[VFillName, VFill] : VFills)
            for (const QColor &VText : {ReadableOn(VFill, VPalette), GreyedOn(VFill, VPalette)}) {
                const double VRatio = ContrastRatio(VText, VFill);
                QVERIFY2(VRatio >= coReadableContrast,
                         qPrintable(QStringLiteral("%1, %2: %3 on %4 is %5")
                                        .arg(VName, VFillName, VText.name(), VFill.name())
                                        .arg(VRatio)));
            }
        // A copied element's fill is not a free slot's, and its value is
        // greyed: set apart from a waiting one's, not only by a hair.
        const QColor VCopied = CellFill(TCellFill::Copied, VPalette);
        QVERIFY(ContrastRatio(VCopied, CellFill(TCellFill::Free, VPalette)) > 1.3);
        QVERIFY(ContrastRatio(GreyedOn(VCopied, VPalette), ReadableOn(VCopied, VPalette)) > 1.3);
    }
}

void TCellsTest::readableTextIsThePalettesWhereItReads()
{
    QPalette VNavy;
    VNavy.setColor(QPalette::HighlightedText, Qt::white);
    VNavy.setColor(QPalette::Text, Qt::black);
    VNavy.setColor(QPalette::WindowText, Qt::black);
    struct TCase
    {
        const char *FName;
        QColor FFill;
        QColor FText;
    } VCases[] = {
        {"highlighted text where it reads", QColor("#000080"), Qt::white},
        {"text where the highlighted text does not", QColor("#ffffc0"), Qt::black},
        {"black where no palette text reads", QColor("#2a82da"), Qt::black},
    };
    for (const TCase &VCase : VCases)
        QVERIFY2(ReadableOn(VCase.FFill, VNavy) == VCase.FText, VCase.FName);
    QPalette VGrey = VNavy;
    for (QPalette::ColorRole VRole : {QPalette::HighlightedText, QPalette::Text, QPalette::WindowText})
        VGrey.setColor(VRole, QColor("#808080"));
    QCOMPARE(ReadableOn(QColor("#202020"), VGrey), QColor(Qt::white));
}

// Widths as the storage window gives them: maximised (900), small (300),
// and with a large font.
void TCellsTest::cellsFillTheirLines_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<double>("room");
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("leastValue");
    QTest::addColumn<int>("leastLabel");
    // "-999" is about 2.6 font sizes wide.
    QTest::newRow("8 at 900") << 8 << 892.0 << 13 << 1 << 24 << 18;
    QTest::newRow("16 at 900") << 16 << 892.0 << 13 << 1 << 24 << 18;
    QTest::newRow("32 at 900") << 32 << 892.0 << 13 << 2 << 24 << 18;
    QTest::newRow("64 at 900") << 64 << 892.0 << 13 << 4 << 24 << 18;
    QTest::newRow("16 at 300") << 16 << 292.0 << 13 << 3 << 13 << 13;
    QTest::newRow("64 at 300") << 64 << 292.0 << 13 << 10 << 13 << 13;
    QTest::newRow("16 at 900, font of 40") << 16 << 892.0 << 40 << 3 << 40 << 40;
}

void TCellsTest::cellsFillTheirLines()
{
    QFETCH(int, capacity);
    QFETCH(double, room);
    QFETCH(int, font);
    QFETCH(int, lines);
    QFETCH(int, leastValue);
    QFETCH(int, leastLabel);
    const TCellSizes VSizes = CellSizes(capacity, room, font, 2.6 * font);
    QCOMPARE(VSizes.FLines, lines);
    QVERIFY(VSizes.FColumns * VSizes.FLines >= capacity);
    QVERIFY((VSizes.FColumns - 1) * VSizes.FLines < capacity);
    QCOMPARE(VSizes.FCellWidth * VSizes.FColumns, room);
    QVERIFY2(VSizes.FValuePixels >= leastValue, qPrintable(QString::number(VSizes.FValuePixels)));
    QVERIFY2(VSizes.FLabelPixels >= leastLabel, qPrintable(QString::number(VSizes.FLabelPixels)));
    // The widest text fits its cell at the labels' size.
    QVERIFY(2.6 * VSizes.FLabelPixels <= VSizes.FCellWidth);
}

void TCellsTest::twoLabelsNeverMeet_data()
{
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("x2");
    QTest::addColumn<double>("left1");
    QTest::addColumn<double>("left2");
    // Labels 40 wide on a line from 0 to 400.
    QTest::newRow("apart, centred") << 100.0 << 300.0 << 80.0 << 280.0;
    QTest::newRow("close, side by side") << 200.0 << 210.0 << 165.0 << 205.0;
    QTest::newRow("close, the second mark first") << 210.0 << 200.0 << 205.0 << 165.0;
    QTest::newRow("at the left end") << 0.0 << 5.0 << 0.0 << 40.0;
    QTest::newRow("at the right end") << 399.0 << 398.0 << 360.0 << 320.0;
    QTest::newRow("apart, one cut by the end") << 5.0 << 300.0 << 0.0 << 280.0;
}

void TCellsTest::twoLabelsNeverMeet()
{
    QFETCH(double, x1);
    QFETCH(double, x2);
    QFETCH(double, left1);
    QFETCH(double, left2);
    const TLabelPlaces VPlaces = PlaceTwoLabels(x1, 40, x2, 40, 0, 400);
    QCOMPARE(VPlaces.FLeft1, left1);
    QCOMPARE(VPlaces.FLeft2, left2);
}

// A mark under a cell as wide as a share of the wider of "head" and "tail"
// at 16 pixels.
void TCellsTest::marksTooNarrowAreTheirFirstLetter_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<double>("share");
    QTest::addColumn<QString>("written");
    QTest::newRow("head, room for it") << "head" << 1.0 << "head";
    QTest::newRow("head, squeezed a little") << "head" << 0.85 << "head";
    QTest::newRow("head, squeezed to half") << "head" << 0.5 << "h";
    QTest::newRow("tail, where head is squeezed to half") << "tail" << 0.5 << "t";
    QTest::newRow("h=t, squeezed to half") << "h=t" << 0.5 << "h=t";
    QTest::newRow("no mark") << "" << 0.5 << "";
}

void TCellsTest::marksTooNarrowAreTheirFirstLetter()
{
    QFETCH(QString, mark);
    QFETCH(double, share);
    QFETCH(QString, written);
    QFont VFont;
    VFont.setPixelSize(16);
    const QFontMetricsF VMetrics(VFont);
    const double VWider = std::max(VMetrics.horizontalAdvance("head"), VMetrics.horizontalAdvance("tail"));
    QCOMPARE(FittedMark(VFont, 16, mark, share * VWider), written);
}

QTEST_MAIN(TCellsTest)
#include "CellsTest.moc"
