// Put into a copy of a report page by the browser test: once the page has
// loaded, appends <pre id="page-check"> with one finding a line, for the
// test to read from the dumped DOM.
"use strict";
var pageErrors = [];
window.addEventListener("error", function (event) {
  var target = event.target && (event.target.src || event.target.href);
  pageErrors.push(event.message || "cannot load " + target);
}, true);
console.error = function () { pageErrors.push(Array.prototype.join.call(arguments, " ")); };
console.warn = console.error;
window.addEventListener("load", function () {
  var out = [];
  var links = document.querySelectorAll(".index a");
  links.forEach(function (link) {
    var id = decodeURIComponent(link.getAttribute("href").slice(1));
    var target = document.getElementById(id);
    var rin = id.replace(/^r[0-9]+-rin-([0-9]+).*$/, "$1");
    var shown = "";
    if (target && target.tagName === "TR") shown = target.cells[0].textContent;
    if (target && target.classList.contains("start")) {
      shown = (target.textContent.match(/RIN ([0-9]+)/) || [])[1];
    }
    // The row shows every word of the entry's name ("HARTWELL, Walter").
    var words = link.textContent.split(/[ ,]+/).filter(Boolean);
    var name = target && (target.tagName === "TR" ? target.cells[1] : target).textContent;
    var named = target && words.every(function (word) {
      return (" " + name + " ").indexOf(" " + word + " ") >= 0;
    });
    if (!target || shown !== rin || !named ||
        target.closest("article") !== link.closest("article")) {
      out.push("UNRESOLVED " + id);
    }
  });
  out.push("LINKS " + links.length);
  document.querySelectorAll(".grid a").forEach(function (link) {
    var target = document.getElementById(link.getAttribute("href").slice(1));
    var count = target && target.querySelector("p.count");
    if (!count || count.textContent.split(" ")[2] !== link.textContent) {
      out.push("UNRESOLVED grid " + link.getAttribute("href"));
    }
  });
  document.querySelectorAll("p.count").forEach(function (p) { out.push("COUNT " + p.textContent); });
  out.push("ABBR-WITHOUT-TITLE " + document.querySelectorAll("td abbr:not([title])").length);
  out.push("RESOURCES " + performance.getEntriesByType("resource").length);
  // The box of the first heading's text, not of the whole block.
  var range = document.createRange();
  range.selectNodeContents(document.querySelector("h1, h2"));
  var heading = range.getBoundingClientRect();
  out.push("HEADING " + [heading.left, heading.top, heading.right, heading.bottom]
      .map(Math.round).join(" "));
  out.push("OVERFLOW " + Math.max(0, document.documentElement.scrollWidth - window.innerWidth));
  pageErrors.forEach(function (error) { out.push("ERROR " + error); });
  var pre = document.createElement("pre");
  pre.id = "page-check";
  pre.textContent = "\n" + out.join("\n") + "\n";
  document.body.appendChild(pre);
});
