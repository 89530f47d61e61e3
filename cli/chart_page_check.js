// Put into a copy of a chart page by the browser test: once the page has
// loaded, appends a pre element, id page-check, with one finding a line
// after a first line of its own, for the test to read from the dumped DOM.
"use strict";
window.addEventListener("load", function () {
  var out = [];
  var seen = {};
  document.querySelectorAll("g.person").forEach(function (box) {
    if (box.classList.contains("again") || box.classList.contains("carried")) return;
    var rin = box.getAttribute("data-rin");
    if (seen[rin]) out.push("TWICE " + rin);
    seen[rin] = true;
  });
  out.push("PEOPLE " + Object.keys(seen).length);
  document.querySelectorAll("svg").forEach(function (svg, n) {
    var rects = Array.prototype.map.call(svg.querySelectorAll("g.person rect"), function (r) {
      return r.getBoundingClientRect();
    });
    for (var i = 0; i < rects.length; ++i) {
      for (var k = i + 1; k < rects.length; ++k) {
        var a = rects[i], b = rects[k];
        if (a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 &&
            b.top < a.bottom - 0.5) {
          out.push("OVERLAP chart " + (n + 1));
        }
      }
    }
    var box = svg.getBoundingClientRect();
    svg.querySelectorAll("text").forEach(function (text) {
      var t = text.getBoundingClientRect();
      if (t.left < box.left - 1 || t.right > box.right + 1) out.push("TEXT-CUT chart " + (n + 1));
    });
  });
  document.querySelectorAll("section.chart").forEach(function (section) {
    var style = getComputedStyle(section);
    if (style.breakInside !== "avoid" && style.pageBreakInside !== "avoid") {
      out.push("BREAKS-INSIDE");
    }
  });
  out.push("OVERFLOW " + (document.documentElement.scrollWidth > window.innerWidth ? 1 : 0));
  out.push("RESOURCES " + performance.getEntriesByType("resource").length);
  var pre = document.createElement("pre");
  pre.id = "page-check";
  pre.textContent = "FINDINGS\n" + out.join("\n") + "\nEND";
  document.body.appendChild(pre);
});
