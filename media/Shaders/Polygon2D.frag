// Outline bands of the 2D drawer: the colour fades to transparent within the fraction uAADelta of the
// band's width at both long edges. The untextured variant is compiled with NO_TEXTURE defined.
uniform float uAADelta;
uniform sampler2D uTextureUnit0;
varying vec2 vTextureCoord0;

void main()
{
	vec4 colour = gl_Color;
#ifndef NO_TEXTURE
	colour *= texture2D(uTextureUnit0, vTextureCoord0);
#endif
	float v = vTextureCoord0.y;
	colour.a *= smoothstep(0.0, uAADelta, v) - smoothstep(1.0 - uAADelta, 1.0, v);
	gl_FragColor = colour;
}
