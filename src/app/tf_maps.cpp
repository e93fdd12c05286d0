/*
 * Builds and fills the leg report window. The constructor lays out fixed-position labels, each
 * made by box() as a grey caption plus a named value label, so that showReport() can later reach
 * each value by its object name through value(). showReport() writes the report's texts, shows
 * either the block panel or the upload image, loads the checkpoint grid and starts a single-shot
 * timer that passes the row count to the grid half a second later. UPLOAD LEG and TRACK presses
 * leave the window as signals, and closing the window by any route runs the close handler set from
 * outside.
 */
#include "app/tf_maps.h"

#include <QCloseEvent>

#include "app/qt_text.h"
#include "app/rounded_box.h"
#include "app/window_look.h"

namespace aerotrace {

// Qt::Window makes this its own top-level window even with a parent; the size is fixed at 677 by
// 445, and every coordinate below is absolute within it.
TfMaps::TfMaps(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("TfMaps");
  setWindowTitle("AEROTRACE REPORT");
  look::makeBorderless(this);
  setFixedSize(677, 445);
  look::fill(this, look::kGrey64);

  panel1_ = new TitleStrip("LEG RESULT", true, this);
  panel1_->setObjectName("Panel1");
  panel1_->setGeometry(0, 0, width(), TitleStrip::kHeight);
  // Left of the close image, reachable while the block covers UPLOAD LEG.
  track_ = look::textButton("TRACK", this);
  track_->setObjectName("btnTrack");
  track_->setToolTip("The leg on its map");
  // x = 677 - 40 - 84 = 553, so the 80-wide button spans 553 to 633 on the title strip.
  track_->setGeometry(width() - 40 - 84, 7, 80, 27);
  connect(track_, &QPushButton::clicked, this, &TfMaps::trackPressed);

  sgRes_ = new CheckpointGrid(this);
  sgRes_->setGeometry(8, 48, 241, 389);

  new RoundedBox(look::kGrey48, {258, 48, 411, 130}, this);
  box("lblDate", "Date", {268, 54}, {268, 70, 120, 26});
  box("lblPlane", "Plane", {396, 54}, {396, 70, 264, 26});
  box("lblDep", "Departure", {268, 106}, {268, 122, 60, 26});
  box("lblDepTime", "Time", {334, 106}, {334, 122, 60, 26});
  box("lblArr", "Arrival", {402, 106}, {402, 122, 60, 26});
  box("lblArrTime", "Time", {468, 106}, {468, 122, 60, 26});

  new RoundedBox(look::kGrey48, {258, 184, 203, 186}, this);
  new RoundedBox(look::kGrey48, {466, 184, 203, 186}, this);
  const char* fuel[] = {"lblFuelStart", "lblFuelUsed", "lblFuelEnd"};
  const char* fuelCaption[] = {"Start", "Used", "End"};
  // The three fuel rows sit 48 pixels apart from y = 214 (214, 262, 310); each value gets a fixed
  // "Ltr" unit label to its right.
  for (int i = 0; i < 3; ++i) {
    const int y = 214 + i * 48;
    box(fuel[i], fuelCaption[i], {268, y + 5}, {330, y, 80, 26});
    auto* unit = new QLabel("Ltr", this);
    unit->setStyleSheet("color: rgb(160, 160, 160);");
    unit->setFont(look::font(11));
    unit->setGeometry(416, y, 40, 26);
  }
  // The loads, and under them the landing.
  const char* g[] = {"lblGMin", "lblGMax", "lblGTouch", "lblLanding"};
  const char* gCaption[] = {"MIN", "MAX", "Touch", "Landing"};
  // The four rows sit 40 pixels apart from y = 198: MIN at 198, MAX at 238, Touch at 278 and
  // Landing at 318.
  for (int i = 0; i < 4; ++i) {
    const int y = 198 + i * 40;
    box(g[i], gCaption[i], {476, y + 5}, {540, y, 110, 26});
  }
  bounces_ = new QLabel(this);
  bounces_->setObjectName("lblBounces");
  bounces_->setStyleSheet("color: rgb(160, 160, 160);");
  bounces_->setFont(look::font(10));
  // y = 198 + 120 + 26 = 344, which is just under the Landing value box that spans 318 to 344.
  bounces_->setGeometry(476, 198 + 3 * 40 + 26, 180, 18);
  // box() returns the value label, so the points can be given a larger font here; "0" shows until
  // the first report arrives.
  box("lblTot", "POINTS", {268, 400}, {330, 380, 160, 57})->setFont(look::font(32, true));
  value("lblTot")->setText("0");

  new RoundedBox(look::kGrey32, {504, 376, 161, 57}, this);
  imgUpload_ = new ImageButton(":/artwork/upload.png", this);
  imgUpload_->setObjectName("imgUpload");
  imgUpload_->setToolTip("UPLOAD LEG");
  // Centres a 120 by 32 image in the 161 by 57 box: x = 504 + 20 = 524 and y = 376 + 12 = 388.
  imgUpload_->move(504 + (161 - 120) / 2, 376 + (57 - 32) / 2);
  connect(imgUpload_, &ImageButton::pressed, this, &TfMaps::imgUploadMouseDown);

  // Over the button: while it shows, the button is hidden and unreachable.
  pnlBlock_ = new QLabel("Not enough points. Try again.", this);
  pnlBlock_->setObjectName("pnlBlock");
  pnlBlock_->setGeometry(504, 376, 161, 57);
  pnlBlock_->setAlignment(Qt::AlignCenter);
  pnlBlock_->setWordWrap(true);
  pnlBlock_->setFont(look::font(12, true));
  pnlBlock_->setStyleSheet("color: white; background: rgb(32, 32, 32);");
  pnlBlock_->hide();

  timer1_.setSingleShot(true);
  timer1_.setInterval(500);
  // A later showReport() restarts the timer, so only the latest pending count reaches the grid.
  connect(&timer1_, &QTimer::timeout, this, [this] { sgRes_->setRowCount(pendingRows_); });
}

// Makes a grey caption at captionAt, a dark rounded box at rect and a centred white value label
// inset 4 pixels on each side. It returns the value label, and its name is what value() searches
// for, so each name must differ from the others.
QLabel* TfMaps::box(const char* name, const QString& caption, const QPoint& captionAt,
                    const QRect& rect) {
  auto* c = new QLabel(caption, this);
  c->setStyleSheet("color: rgb(160, 160, 160);");
  c->setFont(look::font(11));
  c->move(captionAt);
  c->adjustSize();
  new RoundedBox(look::kGrey32, rect, this);
  auto* v = new QLabel(this);
  v->setObjectName(name);
  v->setGeometry(rect.adjusted(4, 0, -4, 0));
  v->setAlignment(Qt::AlignCenter);
  v->setFont(look::font(13, true));
  v->setStyleSheet("color: white;");
  return v;
}

// Searches all descendants by object name and returns null when no label has that name.
QLabel* TfMaps::value(const char* name) const { return findChild<QLabel*>(name); }

void TfMaps::showReport(const LegReport& r, const QPoint& barTopLeft) {
  value("lblTot")->setText(toQt(r.points));
  setBlockVisible(r.block);
  value("lblFuelStart")->setText(toQt(r.fuelStart));
  value("lblFuelUsed")->setText(toQt(r.fuelUsed));
  value("lblFuelEnd")->setText(toQt(r.fuelEnd));
  value("lblDate")->setText(toQt(r.date));
  value("lblPlane")->setText(toQt(r.plane));
  value("lblDep")->setText(toQt(r.dep));
  value("lblArr")->setText(toQt(r.arr));
  value("lblDepTime")->setText(toQt(r.depTime));
  value("lblArrTime")->setText(toQt(r.arrTime));
  value("lblGMin")->setText(toQt(r.gMin));
  value("lblGMax")->setText(toQt(r.gMax));
  value("lblGTouch")->setText(toQt(r.gTouch));
  value("lblLanding")->setText(toQt(r.landingRate));
  // The bounces only when there were any.
  bounces_->setText(r.bounces == 1 ? QString("1 bounce") : QString("%1 bounces").arg(r.bounces));
  bounces_->setVisible(r.bounces > 0);
  sgRes_->setRows(r.rows);
  // A new leg's checkpoints start from the first; the grid takes their
  // count half a second after the show.
  sgRes_->selectRow(0);
  // The count is stored rather than applied, because the timer reads it only when it fires.
  pendingRows_ = static_cast<int>(r.rows.size());
  // Not modal: show() returns at once and the window stays open beside the bar.
  move(barTopLeft);
  show();
  raise();
  sgRes_->setFocus();  // the keys scroll the checkpoints
  timer1_.start();
}

void TfMaps::setBlockVisible(bool visible) {
  // The panel and the image are toggled together, so exactly one of them shows. isVisible() also
  // requires the window itself to be shown, so blockVisible() reads false while the report is
  // hidden.
  pnlBlock_->setVisible(visible);
  imgUpload_->setVisible(!visible);
}

bool TfMaps::blockVisible() const { return pnlBlock_->isVisible(); }

void TfMaps::imgUploadMouseDown() { emit uploadPressed(); }

void TfMaps::FormClose() {
  // Runs only when a handler is set; without one, the close simply goes ahead.
  if (closeHandler_) closeHandler_();
}

void TfMaps::closeEvent(QCloseEvent* event) {
  FormClose();
  // The event is always accepted, so the handler cannot keep the window open.
  event->accept();
}

}  // namespace aerotrace
