#pragma once
// The text printers of the bulletin list window, set up as the pre-printed
// continuous forms need them: RDprint1 for the slaughter bulletin.

namespace textprint {
class TextPrinter;
}

namespace bulletin {

// Portrait, 72 lines of 80 columns at 10 characters per inch, 6 lines per
// inch, preview on closing.
void setUpBulletinTextPrinter(textprint::TextPrinter& RDprint1);

}  // namespace bulletin
