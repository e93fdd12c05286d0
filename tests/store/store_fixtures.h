/*
 * Builds the records the store tests write and compare. journal and finished describe the same leg
 * 71 with the same departure day counts, sample and trailPoint make track and trail points that
 * step with their index, and expectSameJournal compares a journal read back from the store with
 * the one written.
 */
#pragma once

// The legs the store's tests keep: a journal of leg 71 from Alfa to Bravo
// with its hold at Mike passed, and finished legs, as the first-version
// fixture (data/store-v1.sqlite) holds them too.

#include <gtest/gtest.h>

#include "store/store_records.h"

namespace aerotrace::testing {

// Each index moves the point 0.01 north, 0.013 east and 1 up: sample(2) is at 47.28, 11.366,
// altitude 3002.
inline oRoute sample(int i) {
  oRoute p;
  p.Latitude = 47.26 + i * 0.01;
  p.Longitude = 11.34 + i * 0.013;
  p.Alt = 3000 + i;
  p.GrndSp = 180;
  p.Hdg = 45;
  p.QNH = "1013";
  return p;
}

// The hold checkpoint is done and passed and the landing checkpoint is not done, so the two give
// different outcomes after a reopen.
inline JournalRecord journal(int samples) {
  JournalRecord j;
  j.leg.offered.Id = 71;
  j.leg.offered.Descr = "Alfa - Bravo";
  j.leg.offered.Dest = "BRAV";
  j.leg.offered.TourName = "Test Hops";
  // The tour link holds an apostrophe, and expectSameJournal compares it after the round trip.
  j.leg.offered.TourLink = "https://tours.example.org/it's";
  j.leg.id = 71;
  oLegDet hold;
  hold.Descr = "Hold at Mike";
  hold.Latitude = 10.0;
  hold.Longitude = 10.25;
  hold.WaitMin = 1;
  hold.CheckPoint = true;
  hold.Done = true;
  hold.Ok = true;
  hold.Result = "Passed.";
  oLegDet land;
  land.Descr = "Welcome to Bravo";
  land.MustLand = true;
  j.leg.checkpoints = {hold, land};
  j.leg.lastCheckpoint = 0;
  j.leg.waitTimer = {true, 46023.5, "1 min."};
  // These day counts equal finished()'s DepDate and DepTime, so a journal and the leg that ends it
  // carry the same times.
  j.leg.depDate = 46023.500011574;
  j.leg.depTime = 46023.500023148;
  j.leg.fuelAtStart = 600.25;
  j.gMax = 0.3;
  j.gMin = -0.125;
  j.leg.touchdownCaptured = false;
  j.airportIcao = "";
  for (int i = 0; i < samples; ++i) j.leg.track.push_back(sample(i));
  j.latitude = 10.0;
  j.longitude = 10.3;
  j.lastFuel = 590.5;
  j.writtenAt = 46023.51;
  return j;
}

// Only the fields listed here are compared; gMax, position, airportIcao and writtenAt are not, and
// the track compares only latitude, altitude and QNH. The ASSERTs return from this helper only, so
// the calling test goes on running.
inline void expectSameJournal(const JournalRecord& a, const JournalRecord& b) {
  EXPECT_EQ(a.leg.offered.Id, b.leg.offered.Id);
  EXPECT_EQ(a.leg.offered.TourLink, b.leg.offered.TourLink);
  EXPECT_EQ(a.leg.offered.Dest, b.leg.offered.Dest);
  // Sizes are asserted before the index loops so that neither loop reads past the end of the
  // shorter record.
  ASSERT_EQ(a.leg.checkpoints.size(), b.leg.checkpoints.size());
  for (std::size_t i = 0; i < a.leg.checkpoints.size(); ++i) {
    EXPECT_EQ(a.leg.checkpoints[i].Descr, b.leg.checkpoints[i].Descr);
    EXPECT_EQ(a.leg.checkpoints[i].Done, b.leg.checkpoints[i].Done);
    EXPECT_EQ(a.leg.checkpoints[i].Ok, b.leg.checkpoints[i].Ok);
    EXPECT_EQ(a.leg.checkpoints[i].MustLand, b.leg.checkpoints[i].MustLand);
    EXPECT_EQ(a.leg.checkpoints[i].Result, b.leg.checkpoints[i].Result);
    EXPECT_EQ(a.leg.checkpoints[i].WaitMin, b.leg.checkpoints[i].WaitMin);
  }
  EXPECT_EQ(a.leg.lastCheckpoint, b.leg.lastCheckpoint);
  EXPECT_EQ(a.leg.waitTimer.Active, b.leg.waitTimer.Active);
  EXPECT_EQ(a.leg.waitTimer.Start, b.leg.waitTimer.Start);
  EXPECT_EQ(a.leg.waitTimer.Text, b.leg.waitTimer.Text);
  // Day counts come back bit for bit: the upload writes what was taken.
  EXPECT_EQ(a.leg.depDate, b.leg.depDate);
  EXPECT_EQ(a.leg.depTime, b.leg.depTime);
  EXPECT_EQ(a.leg.fuelAtStart, b.leg.fuelAtStart);
  EXPECT_EQ(a.gMin, b.gMin);
  EXPECT_EQ(a.lastFuel, b.lastFuel);
  ASSERT_EQ(a.leg.track.size(), b.leg.track.size());
  for (std::size_t i = 0; i < a.leg.track.size(); ++i) {
    EXPECT_EQ(a.leg.track[i].Latitude, b.leg.track[i].Latitude);
    EXPECT_EQ(a.leg.track[i].Alt, b.leg.track[i].Alt);
    EXPECT_EQ(a.leg.track[i].QNH, b.leg.track[i].QNH);
  }
  ASSERT_EQ(a.leg.trail.size(), b.leg.trail.size());
  for (std::size_t i = 0; i < a.leg.trail.size(); ++i) {
    EXPECT_EQ(a.leg.trail[i].time, b.leg.trail[i].time);
    EXPECT_EQ(a.leg.trail[i].longitude, b.leg.trail[i].longitude);
    EXPECT_EQ(a.leg.trail[i].verticalSpeed, b.leg.trail[i].verticalSpeed);
    EXPECT_EQ(a.leg.trail[i].onGround, b.leg.trail[i].onGround);
  }
  EXPECT_EQ(a.leg.landing.landed, b.leg.landing.landed);
  EXPECT_EQ(a.leg.landing.rate, b.leg.landing.rate);
  EXPECT_EQ(a.leg.landing.bounces, b.leg.landing.bounces);
  EXPECT_EQ(a.leg.touchdowns.airborneSince, b.leg.touchdowns.airborneSince);
  EXPECT_EQ(a.leg.touchdowns.inLanding, b.leg.touchdowns.inLanding);
}

// A trail point every 5 seconds from 46023.5, on the ground at the first.
inline TrailPoint trailPoint(int i) {
  TrailPoint p;
  p.time = 46023.5 + i * 5.0 / 86400;
  p.latitude = 10.0;
  p.longitude = 10.0 + i * 0.002;
  p.altitude = 500 + 20.0 * i;
  p.groundSpeed = 150;
  p.ias = 140.5;
  p.heading = 90;
  p.verticalSpeed = i == 0 ? 0 : 700.25;
  p.onGround = i == 0;
  return p;
}

inline OutboxLeg finished(int legId, int samples) {
  OutboxLeg o;
  o.result.legId = legId;
  o.result.VID = "123456";
  o.result.Descr = "Alfa - Bravo";
  o.result.Points = 20;
  o.result.DepDate = 46023.500011574;
  o.result.DepTime = 46023.500023148;
  o.result.ArrTime = 46023.5625;
  o.result.GForceMax = "0.300";
  o.result.FuelUsed = "13.0";
  o.result.AirPlane = "Test Pla";
  o.tourName = "Test Hops";
  for (int i = 0; i < samples; ++i) o.track.push_back(sample(i));
  return o;
}

}  // namespace aerotrace::testing
