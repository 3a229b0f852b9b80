// The shipped bitmaps and icons, and the reader that decodes them without Qt's
// image plugins.
#include "bitmaps.h"
#include "jeu.h"
#include "look.h"
#include "named_cases.h"
#include "window_fixture.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

using ::PrintTo; // the cases print by name (named_cases.h)

// RESOURCES_DIR must be a string literal macro, because it is joined to the slash at compile time.
QByteArray SourceFile(const char* name) {
    return ReadWhole(QStringLiteral(RESOURCES_DIR "/") + name);
}

// The reader must agree with Qt's own decoder, pixel for pixel.
TEST(BitmapReader, AgreesWithQtOnEveryShippedPicture) {
    // Read chooses the decoder under test for each file, so one loop covers both formats.
    struct TPicture {
        const char* Name;
        QImage (*Read)(const QByteArray&);
        QSize Size;
    };
    for (const TPicture& p :
         {TPicture{"bulle.bmp", ReadBitmap, {800, 500}}, TPicture{"fenetre.ico", ReadIcon, {32, 32}},
          TPicture{"mainicon.ico", ReadIcon, {32, 32}}}) {
        const QByteArray file = SourceFile(p.Name);
        // QImage's equality needs equal formats, so both sides are converted to RGB32, which
        // leaves alpha out of the comparison.
        const QImage ours = p.Read(file).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(ours.size(), p.Size) << p.Name;
        // Qt as shipped with the Windows program reads no icons (the program needs it not
        // to); there, only the bitmap is compared.
        if (!QImageReader::supportedImageFormats().contains(QFileInfo(p.Name).suffix().toLatin1()))
            continue;
        const QImage qts = QImage::fromData(file).convertToFormat(QImage::Format_RGB32);
        // Two null images compare equal, so a failed Qt decode must stop here rather than count as
        // agreement.
        ASSERT_FALSE(qts.isNull()) << p.Name;
        EXPECT_TRUE(ours == qts) << p.Name;
    }
}

TEST(BitmapReader, RefusesWhatIsNotAShippedBitmap) {
    const QByteArray bmp = SourceFile("bulle.bmp");
    const QByteArray ico = SourceFile("fenetre.ico");
    QByteArray hugeWidth = bmp;
    // A BMP stores its width little-endian at bytes 18 to 21. Setting the top byte turns 800
    // (0x320) into 0x7F000320, over two thousand million yet still positive, so a test for
    // negative sizes alone would not refuse it.
    hugeWidth[18 + 3] = char(0x7F);
    QByteArray compressed = bmp;
    // Byte 30 starts the compression field, where 0 means plain pixels.
    compressed[30] = 1;
    QByteArray badIconOffset = ico;
    // The picture's offset is at byte 12 of the directory entry, which follows the 6-byte header.
    // Its top byte, 21, puts the picture far past the end of the file.
    badIconOffset[6 + 12 + 3] = char(0x7F);
    struct TCase {
        const char* Name;
        QByteArray Data;
        QImage (*Read)(const QByteArray&);
    };
    // 5000 bytes hold the headers but not the pixels of an 800 x 500 picture. The icon's 100 bytes
    // end inside its palette, which runs from 62 to 126.
    for (const TCase& c : {TCase{"empty", {}, ReadBitmap}, TCase{"truncated", bmp.left(5000), ReadBitmap},
                           TCase{"not BM", "XX" + bmp.mid(2), ReadBitmap}, TCase{"huge width", hugeWidth, ReadBitmap},
                           TCase{"compressed", compressed, ReadBitmap}, TCase{"icon as bitmap", ico, ReadBitmap},
                           TCase{"bitmap as icon", bmp, ReadIcon}, TCase{"truncated icon", ico.left(100), ReadIcon},
                           TCase{"icon offset outside", badIconOffset, ReadIcon}})
        EXPECT_TRUE(c.Read(c.Data).isNull()) << c.Name;
}

TEST(Icons, AreOpaqueSixteenColourThirtyTwoSquare) {
    for (const char* name : {"fenetre.ico", "mainicon.ico"}) {
        const QByteArray ico = SourceFile(name);
        // Directory header, one entry, bitmap header, 16 palette colours of 4 bytes, 32 x 32
        // pixels at half a byte, and a mask of one bit a pixel: 766 bytes. The fixed offsets read
        // below rely on this layout, hence the ASSERT.
        ASSERT_EQ(ico.size(), 6 + 16 + 40 + 64 + 512 + 128) << name;
        EXPECT_EQ(quint8(ico[6]), 32);          // width
        EXPECT_EQ(quint8(ico[7]), 32);          // height
        EXPECT_EQ(quint8(ico[8]), 16);          // colours
        EXPECT_EQ(quint8(ico[6 + 16 + 14]), 4); // bits per pixel
        // A set mask bit means transparent, so 128 zero bytes make all 1024 pixels opaque.
        EXPECT_EQ(ico.right(128), QByteArray(128, '\0')) << name << ": the mask lets something through";
    }
}

TEST(Icons, ApplicationIconHasAYellowFiveOnABlackSquare) {
    const QImage window = ReadIcon(SourceFile("fenetre.ico"));
    const QImage application = ReadIcon(SourceFile("mainicon.ico"));
    int yellow = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The pixel value includes alpha, and qRgb gives 255, so the comparisons inside the
            // square also require opaque pixels.
            const QRgb pixel = application.pixel(x, y);
            const bool inSquare = x >= 8 && x <= 23 && y >= 8 && y <= 23;
            if (!inSquare)
                EXPECT_EQ(pixel, window.pixel(x, y)) << x << ", " << y;
            else if (pixel == qRgb(255, 255, 0))
                ++yellow;
            else
                EXPECT_EQ(pixel, qRgb(0, 0, 0)) << x << ", " << y;
        }
    // The square has 256 pixels: the yellow must exceed 30, so that a figure is there, and stay
    // under 128, so that black remains the ground.
    EXPECT_GT(yellow, 30);
    EXPECT_LT(yellow, 16 * 16 / 2);
}

// Name becomes the test's suffix, so it must be unique and made of letters, digits or underscores.
struct TFontCase {
    const char* Name;
    const char* Description;
    const char* Family;
    int PixelSize;
    bool Bold, Italic;
};

class PixelFontTest : public testing::TestWithParam<TFontCase> {};

TEST_P(PixelFontTest, ReadsFamilySizeAndStyle) {
    const TFontCase& c = GetParam();
    const QFont font = PixelFont(c.Description);
    // The family is compared after font matching, since the named one may not be installed; size
    // and style are compared as requested.
    EXPECT_EQ(QFontInfo(font).family(), ResolvedFamily(c.Family));
    EXPECT_EQ(font.pixelSize(), c.PixelSize);
    EXPECT_EQ(font.bold(), c.Bold);
    EXPECT_EQ(font.italic(), c.Italic);
}

// clang-format off: one case a line
INSTANTIATE_TEST_SUITE_P(
    Descriptions, PixelFontTest,
    testing::Values(TFontCase{"ComicSans", "Comic Sans MS, 13px", "Comic Sans MS", 13, false, false},
                    TFontCase{"BoldItalic", "Times New Roman, 21px, bold, italic", "Times New Roman", 21, true, true},
                    TFontCase{"LooseSpacing", " Times New Roman ,27px,italic", "Times New Roman", 27, false, true},
                    TFontCase{"InstalledFamily", "Liberation Serif, 16px, bold", "Liberation Serif", 16, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

} // namespace
